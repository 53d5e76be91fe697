#include "drag/ItemsDragLevel4.h"

#include "platform/scene/Registry.h"

namespace pr {

void ItemsDragLevel4::bind(ClassBinder<ItemsDragLevel4>& b) { b.inherit<DragSteps>(); }
PR_COMPONENT(ItemsDragLevel4);

void ItemsDragLevel4::start() {
    takeRect();
    ensureBody();
    ensureCollider(0.5f, 0.5f, true);
    findFront();
    takeParent();
}

void ItemsDragLevel4::onPointerDown(const PointerEvent&) {
    // A hand that stripped the item leaves bx empty: the pick-up ends here.
    bx->setEnabled(false);
    ensureBody();
    bodyType(BodyType::Kinematic);
    lift();
}

void ItemsDragLevel4::onPointerUp(const PointerEvent&) {
    bx->setEnabled(true);
    bodyType(BodyType::Dynamic);
}

}  // namespace pr
