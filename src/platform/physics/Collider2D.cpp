#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"

namespace pr {

void Collider2D::bind(ClassBinder<Collider2D>& b) {
    b.property("offset", &Collider2D::offset, &Collider2D::setOffset)
        .property("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->getComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::awake() {
    world_ = &Engine::get().physics();
    if (world_) world_->addCollider(*this);
}

void Collider2D::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace pr
