#include "drag/ItemsDragLevel4.h"

#include "platform/scene/Registry.h"

namespace pr {

void ItemsDragLevel4::bind(ClassBinder<ItemsDragLevel4>& b) { b.inherit<DragSteps>(); }

void ItemsDragLevel4::start() {
    takeRect();
    ensureBody();
    ensureCollider(0.5f, 0.5f, true);
    findFront();
    takeParent();
}

void ItemsDragLevel4::onPointerDown(const PointerEvent&) {
    // A hand that took the item stripped its collider and body: the pick-up
    // still lifts it out of the hand, and the release gives it a new collider.
    colliderOn(false);
    ensureBody();
    bodyType(BodyType::Kinematic);
    lift();
}

void ItemsDragLevel4::onPointerUp(const PointerEvent&) {
    ensureCollider(0.5f, 0.5f);
    colliderOn(true);
    bodyType(BodyType::Dynamic);
}

}  // namespace pr
