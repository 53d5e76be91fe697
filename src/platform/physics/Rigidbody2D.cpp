/*
 * Keeps a body's settings and velocity on the component and tells the world when they change.
 * Before awake sets world_, changes are only stored, and the first sync reads them from the
 * fields.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldRecords.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

template <>
struct EnumRange<BodyType> {
    static constexpr int first = 0, last = 2;
    static constexpr const char* meaning = "0 Dynamic, 1 Kinematic, 2 Static";
};

void Rigidbody2D::bind(ClassBinder<Rigidbody2D>& b) {
    b.property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType)
        .property("constraints", &Rigidbody2D::constraints, &Rigidbody2D::setConstraints,
                  {0, 7, "a sum of the flags 1 FreezePositionX, 2 FreezePositionY, 4 FreezeRotation"})
        .property("linearDamping", &Rigidbody2D::linearDamping, &Rigidbody2D::setLinearDamping)
        .property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale)
        .property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
}

Vec2 Rigidbody2D::velocity() const {
    // Once a step has taken the velocity over, Box2D's value answers, damping and collisions
    // included.
    if (velocityPending_ || !record_ || !record_->body) return velocity_;
    b2Vec2 v = record_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    // Reaches the body at the start of the next step, with every other change.
    velocity_ = v;
    // Set even for an equal value, since the body's real speed may have changed since the last
    // call.
    velocityPending_ = true;
    changed();
}

void Rigidbody2D::changed() {
    if (world_) world_->bodyChanged(*this);
}

// Goes through the transform instead of changed(), so that colliders below the object are reported
// as well.
void Rigidbody2D::onEnabledChanged() { gameObject().transform().hierarchyChanged(); }

void Rigidbody2D::awake() {
    world_ = &physics_;
    if (world_) world_->addBody(*this);
}

void Rigidbody2D::onDestroy() {
    if (world_) world_->removeBody(*this);
}

}  // namespace pr
