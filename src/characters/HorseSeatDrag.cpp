/*
 * Carries the seat between its tray and a horse's back. The release puts it under the tray again
 * at tray scale with a dynamic body, and a trigger contact with an empty back then moves it on
 * from there. Once on the back it has no collider or body until the next release adds them.
 */
#include "characters/HorseSeatDrag.h"

#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"

namespace pr {

namespace {
constexpr Vec3 kTrayScale{0.4f, 0.4f, 1};
constexpr Vec3 kOnBackScale{0.8f, 0.8f, 0};  // depth 0, as the seat sits flat on the back
}  // namespace

void HorseSeatDrag::bind(ClassBinder<HorseSeatDrag>& b) {
    b.inherit<DragSteps>().state("orgPos", &HorseSeatDrag::orgPos).state("check", &HorseSeatDrag::check);
}

void HorseSeatDrag::start() {
    gameObject().setTag("seat");
    takeRect();
    ensureBody();
    ensureCollider(0.25f, 0.5f);
    findFront();
    takeParent();
    orgPos = transform().worldPosition();
}

void HorseSeatDrag::nativeSize() { gameObject().requireComponent<Image>("image").SetNativeSize(); }

void HorseSeatDrag::onPointerDown(const PointerEvent&) {
    playSound("drop");
    strip();
    lift();
    toTop();
    resetScale();
    nativeSize();
}

void HorseSeatDrag::onPointerUp(const PointerEvent&) {
    ensureCollider(0.25f, 0.5f);  // measured before the tray scale and native size change the rect
    ensureBody();
    bodyType(BodyType::Dynamic);
    rect->setLocalScale(kTrayScale);
    nativeSize();
    putBack();
}

void HorseSeatDrag::onTriggerEnter2D(Collider2D& other) {
    GameObject& s = gameObject();
    GameObject& p = other.gameObject();
    if (s.tag() != "seat" || p.tag() != "back" || p.childCount() != 0) return;
    s.transform().setWorldPosition(p.transform().worldPosition());
    rect->setLocalScale(kOnBackScale);
    // As the back's one child, the seat lets PlayerDrag::rideBack accept a rider and makes
    // HorseDrag refuse the hut.
    s.setParent(&p);
    s.setAsLastSibling();
    strip();
}

}  // namespace pr
