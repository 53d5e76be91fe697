#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneTree.h"

namespace pr {

void Collider2D::bind(ClassBinder<Collider2D>& b) {
    b.property("offset", &Collider2D::offset, &Collider2D::setOffset)
        .property("isTrigger", &Collider2D::isTrigger, &Collider2D::setIsTrigger);
}

void Collider2D::setIsTrigger(bool on) {
    if (trigger_ == on) return;
    trigger_ = on;
    changed();
}

void Collider2D::setOffset(Vec2 o) {
    if (offset_ == o) return;
    offset_ = o;
    changed();
}

void Collider2D::changed() {
    // Before awake there is no world to tell; the new value simply stays in its field.
    if (world_) world_->colliderChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The tree's shape changes with every new parent and every component
    // added or removed; outside a tree the body is looked for each time.
    const SceneTree* tree = gameObject().tree();
    uint64_t now = tree ? tree->shapeVersion() : 0;
    if (tree && bodyVersion_ == now) return body_;
    body_ = nullptr;
    for (const GameObject* o = &gameObject(); o && !body_; o = o->parent()) body_ = o->getComponent<Rigidbody2D>();
    bodyVersion_ = tree ? now : ~uint64_t{0};
    return body_;
}

void Collider2D::awake() {
    world_ = &physics_;
    if (world_) world_->addCollider(*this);
}

void Collider2D::onDestroy() {
    if (world_) world_->removeCollider(*this);
}

}  // namespace pr
