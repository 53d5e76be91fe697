#include "platform/physics/detail/BodySync.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace pr {

namespace {

// Turning is damped as firmly as sliding, so a knocked picture settles too.
constexpr float kAngularDamping = 10.0f;

b2BodyType toBox2D(BodyType t) {
    switch (t) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool freezesRotation(int constraints) { return constraints & RigidbodyConstraints2D::FreezeRotation; }

void moveTo(b2Body& b, const BodyPose& p) {
    b.SetTransform({p.position.x, p.position.y}, p.degrees * kDegToRad);
    if (b.GetType() != b2_staticBody) b.SetAwake(true);
}

void create(b2World& world, BodyRecord& r) {
    const Rigidbody2D& c = *r.component;
    r.pose = BodySync::objectPose(*r.object);
    b2BodyDef def;
    def.type = toBox2D(c.bodyType());
    def.position = {r.pose.position.x, r.pose.position.y};
    def.angle = r.pose.degrees * kDegToRad;
    def.linearDamping = c.linearDamping();
    def.angularDamping = kAngularDamping;
    def.gravityScale = c.gravityScale();
    def.fixedRotation = freezesRotation(c.constraints());
    def.enabled = r.live;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.body = world.CreateBody(&def);
    r.type = c.bodyType();
    r.constraints = c.constraints();
    r.linearDamping = c.linearDamping();
    r.gravityScale = c.gravityScale();
    r.massDirty = true;
}

void applySettings(BodyRecord& r) {
    const Rigidbody2D& c = *r.component;
    b2Body& b = *r.body;
    if (c.bodyType() != r.type) {
        r.type = c.bodyType();
        b.SetType(toBox2D(r.type));
        r.massDirty = true;
    }
    if (c.constraints() != r.constraints) {
        r.constraints = c.constraints();
        if (b.IsFixedRotation() != freezesRotation(r.constraints)) {
            b.SetFixedRotation(freezesRotation(r.constraints));
            r.massDirty = true;
        }
    }
    if (c.linearDamping() != r.linearDamping) b.SetLinearDamping(r.linearDamping = c.linearDamping());
    if (c.gravityScale() != r.gravityScale) b.SetGravityScale(r.gravityScale = c.gravityScale());
    if (c.mass() != r.mass) r.massDirty = true;
}

}  // namespace

BodyPose BodySync::objectPose(const GameObject& o) {
    // One pass up the tree for both (every live body asks this every step).
    RectTransform::WorldPose w = o.transform().worldPose();
    return {w.position.xy(), w.rotation};
}

bool BodySync::apply(b2World& world, BodyRecord& r) {
    Rigidbody2D& c = *r.component;
    r.live = !r.gone && c.isActiveAndEnabled();
    if (!r.body) create(world, r);
    if (r.body->IsEnabled() != r.live) r.body->SetEnabled(r.live);
    if (!r.live) return false;
    applySettings(r);
    BodyPose now = objectPose(*r.object);
    bool moved = !(now == r.pose);
    if (moved) {
        // Game code moved the object (or, for a body that follows its object, it moved on).
        r.pose = now;
        moveTo(*r.body, now);
    }
    if (c.velocityPending_) {
        c.velocityPending_ = false;
        r.body->SetLinearVelocity({c.velocity_.x, c.velocity_.y});
    }
    holdFrozenAxes(r);
    return moved;
}

void BodySync::holdFrozenAxes(BodyRecord& r) {
    // Box2D has no axis locks: a frozen axis gets no speed (and is put back after the step).
    bool freezeX = r.constraints & RigidbodyConstraints2D::FreezePositionX;
    bool freezeY = r.constraints & RigidbodyConstraints2D::FreezePositionY;
    if (!(freezeX || freezeY) || !r.live || !r.body) return;
    b2Vec2 v = r.body->GetLinearVelocity();
    if ((freezeX && v.x != 0) || (freezeY && v.y != 0))
        r.body->SetLinearVelocity({freezeX ? 0 : v.x, freezeY ? 0 : v.y});
}

void BodySync::applyMass(BodyRecord& r) {
    if (!r.massDirty || !r.live) return;
    r.massDirty = false;
    r.mass = r.component->mass();
    if (r.type != BodyType::Dynamic) return;
    b2Body& b = *r.body;
    b.ResetMassData();  // from the fixtures, each of density 1
    b2MassData m;
    b.GetMassData(&m);
    float mass = r.mass > 0 ? r.mass : 1.0f;
    if (m.mass > 0) {
        m.I *= mass / m.mass;
        m.mass = mass;
    } else {
        m = {mass, {0, 0}, 0};
    }
    b.SetMassData(&m);
}

void BodySync::refreshShapes(BodyRecord& r) {
    if (!r.shapesMoved) return;
    r.shapesMoved = false;
    if (!r.body) return;
    // Setting the same transform makes Box2D recompute every fixture's bounds.
    r.body->SetTransform(r.body->GetPosition(), r.body->GetAngle());
    if (r.body->GetType() != b2_staticBody) r.body->SetAwake(true);
}

void BodySync::writeBack(BodyRecord& r) {
    if (!r.live || r.type == BodyType::Static || !r.body->IsAwake()) return;
    b2Body& b = *r.body;
    b2Vec2 p = b.GetPosition();
    bool freezeX = r.constraints & RigidbodyConstraints2D::FreezePositionX;
    bool freezeY = r.constraints & RigidbodyConstraints2D::FreezePositionY;
    if ((freezeX && p.x != r.pose.position.x) || (freezeY && p.y != r.pose.position.y)) {
        // Contacts may have pushed a frozen axis; put it back.
        if (freezeX) p.x = r.pose.position.x;
        if (freezeY) p.y = r.pose.position.y;
        b2Vec2 v = b.GetLinearVelocity();
        b.SetTransform(p, b.GetAngle());
        b.SetLinearVelocity({freezeX ? 0 : v.x, freezeY ? 0 : v.y});
    }
    BodyPose now{{p.x, p.y}, b.GetAngle() / kDegToRad};
    if (now == r.pose) return;
    RectTransform& t = r.object->transform();
    if (!(now.position == r.pose.position)) t.setWorldPosition({p.x, p.y, t.worldPosition().z});
    if (!freezesRotation(r.constraints) && now.degrees != r.pose.degrees)
        t.setWorldEulerAngles({t.localEulerAngles().x, t.localEulerAngles().y, now.degrees});
    // What the object reads back, so that only a real move by game code differs next step.
    r.pose = objectPose(*r.object);
}

}  // namespace pr
