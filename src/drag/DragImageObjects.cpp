#include "drag/DragImageObjects.h"

#include "platform/scene/Registry.h"

namespace pr {

void DragImageObjects::bind(ClassBinder<DragImageObjects>& b) { b.inherit<DragSteps>(); }

void DragImageObjects::start() {
    takeRect();
    ensureBody();
    ensureCollider(0.5f, 0.5f, true);
    bx = refOf(gameObject().requireComponent<BoxCollider2D>("box collider"));
    findFront();
    takeParent();
}

void DragImageObjects::onPointerDown(const PointerEvent&) {
    playSound("drop");
    // A target may have stripped the picture since: it comes back with a new body and collider.
    ensureBody();
    bodyType(BodyType::Kinematic);
    ensureCollider(0.5f, 0.5f);
    colliderOn(false);
    resetRotation();
    resetScale();
    lift();
}

void DragImageObjects::onPointerUp(const PointerEvent&) {
    ensureBody();
    bodyType(BodyType::Dynamic);
    ensureCollider(0.5f, 0.5f);
    colliderOn(true);
    putBack();
}

}  // namespace pr
