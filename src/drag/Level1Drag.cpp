/*
 * Prepares a gem for dragging in start, then keeps its collider off and its body kinematic from
 * press to release, so that gravity and collisions do not pull it from the pointer.
 */
#include "drag/Level1Drag.h"

#include "platform/scene/Registry.h"

namespace pr {

void Level1Drag::bind(ClassBinder<Level1Drag>& b) { b.inherit<DragSteps>(); }

void Level1Drag::start() {
    gameObject().setTag("diamond");
    takeRect();
    ensureBody();
    ensureCollider(0.5f, 0.5f);  // enabled from the start
    findFront();
    takeParent();
}

void Level1Drag::onPointerDown(const PointerEvent&) {
    bx->setEnabled(false);
    rb->setBodyType(BodyType::Kinematic);
    lift();
    toTop();
}

void Level1Drag::onPointerUp(const PointerEvent&) {
    bx->setEnabled(true);
    rb->setBodyType(BodyType::Dynamic);
}

}  // namespace pr
