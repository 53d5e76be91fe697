/*
 * Supplies the steps that draggable pictures combine: adding and removing physics, following the
 * finger, changing layers and staying on screen. A deriving class must have called takeRect,
 * findFront and takeParent before the sizing, lifting and put-back steps, which use those
 * references without setting them. While a picture is held, follow() keeps the last finger
 * position and afterPointerDown the grab offset; onScreenResized works from both. After a release,
 * and on a resize while the picture is not held, keepInView decides whether a glide is needed.
 */
#include "drag/DragSteps.h"

#include "audio/AudioManager.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Viewport.h"
#include "platform/scene/Registry.h"
#include "platform/animation/Tween.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/KeepInView.h"

namespace pr {

void DragSteps::bind(ClassBinder<DragSteps>& b) {
    b.state("rb", &DragSteps::rb)
        .state("bx", &DragSteps::bx)
        .state("rect", &DragSteps::rect)
        .state("front", &DragSteps::front)
        .state("objParent", &DragSteps::objParent);
}

void DragSteps::ensureBody(BodyType type) {
    // An existing body keeps its type and rb stays as it was; `type` counts only for a body added
    // here.
    if (getComponent<Rigidbody2D>()) return;
    Rigidbody2D& body = addComponent<Rigidbody2D>();
    body.setConstraints(RigidbodyConstraints2D::FreezeRotation);
    rb = refOf(body);
    body.setBodyType(type);
}

void DragSteps::ensureCollider(float fw, float fh, bool disabled) {
    if (getComponent<BoxCollider2D>()) return;
    BoxCollider2D& box = addComponent<BoxCollider2D>();
    bx = refOf(box);
    Rect r = rect->rect();
    box.setSize({r.width * fw, r.height * fh});
    if (disabled) box.setEnabled(false);
}

void DragSteps::stripCollider() {
    if (auto* box = getComponent<BoxCollider2D>()) destroy(*box);
}

// The pr:: is needed because the member's name hides the free function.
void DragSteps::strip() { pr::strip(gameObject()); }

void strip(GameObject& picture) {
    if (auto* box = picture.getComponent<BoxCollider2D>()) destroy(*box);
    if (auto* body = picture.getComponent<Rigidbody2D>()) destroy(*body);
}

void DragSteps::follow(const PointerEvent& e) {
    Canvas* canvas = Canvas::rootCanvasOf(gameObject());
    if (!canvas) throw MissingReference("no canvas on the root of \"" + gameObject().path() + "\"");
    float s = canvas->scaleFactor();
    // The delta is in window pixels and the position in canvas units: 30 pixels at a scale factor
    // of 1.5 are 20 units.
    rect->setAnchoredPosition(rect->anchoredPosition() + e.delta / s);
    finger_ = e.position;
}

namespace {

Camera windowCamera(const Component& c) { return c.service<const Viewport>().camera(); }

Vec2 centreOf(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

float scaleOf(const GameObject& o) {
    Canvas* canvas = Canvas::rootCanvasOf(o);
    if (!canvas) throw MissingReference("no canvas on the root of \"" + o.path() + "\"");
    return canvas->scaleFactor();
}

}  // namespace

void DragSteps::afterPointerDown(const PointerEvent& e) {
    held_ = true;
    finger_ = e.position;
    // Divided by the scale so that the offset outlasts a resize: 40 pixels at scale 2 are kept as
    // 20 units, which become 20 pixels at scale 1.
    grab_ = (centreOf(windowCamera(*this).screenRect(transform())) - e.position) / scaleOf(gameObject());
}

void DragSteps::afterPointerUp(const PointerEvent&) {
    held_ = false;
    keepInView();
}

void DragSteps::onScreenResized() {
    if (!held_) return keepInView();
    Camera cam = windowCamera(*this);
    Vec2 centre = cam.screenToWorld(finger_ + grab_ * scaleOf(gameObject()));
    Vec2 now = cam.screenToWorld(centreOf(cam.screenRect(transform())));
    Vec3 p = transform().worldPosition();
    // Moved by the difference of the two centres, as the transform's own position need not be the
    // centre of the picture.
    transform().setWorldPosition({p.x + centre.x - now.x, p.y + centre.y - now.y, p.z});
}

void DragSteps::keepInView() {
    Camera cam = windowCamera(*this);
    Rect r = cam.screenRect(transform());
    Vec2 shift = keepInViewShift(r, cam, service<UiLayout>().keepClearRects(tree()));
    if (shift.x == 0 && shift.y == 0) return;
    Vec2 from = cam.screenToWorld(centreOf(r));
    Vec2 to = cam.screenToWorld(centreOf(r) + shift);
    Vec3 p = transform().worldPosition();
    moveTo(transform(), {p.x + to.x - from.x, p.y + to.y - from.y, p.z}, glideSeconds);
}

void DragSteps::lift() { gameObject().setParent(&*front); }
void DragSteps::toTop() { gameObject().setAsLastSibling(); }
void DragSteps::putBack() { gameObject().setParent(&*objParent); }
void DragSteps::resetRotation() { rect->setWorldEulerAngles({0, 0, 0}); }
void DragSteps::resetScale() { rect->setLocalScale({1, 1, 1}); }

void DragSteps::bodyType(BodyType type) {
    if (getComponent<Rigidbody2D>()) rb->setBodyType(type);
}

void DragSteps::colliderOn(bool on) {
    if (getComponent<BoxCollider2D>()) bx->setEnabled(on);
}

void DragSteps::takeRect() { rect = refOf(transform()); }
void DragSteps::findFront() { front = refOf(tree().find("front")); }
// Must run before the first lift(), or putBack() would return the picture to "front".
void DragSteps::takeParent() { objParent = refOf(gameObject().parent()); }
void DragSteps::playSound(const char* name) { AudioManager::instance->Play(name); }

}  // namespace pr
