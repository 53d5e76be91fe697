#pragma once
// A physics body on a scene object. The world moves dynamic bodies and writes
// their pose back to the object; kinematic and static bodies follow their
// object. Colliders on the object and below it (down to the next body) belong
// to this body. Switched off, the body and its colliders take no part.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;
class PhysicsWorld;
struct BodyRecord;

/// Scene files store the number.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

namespace RigidbodyConstraints2D {
constexpr int None = 0, FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4;
}

class Rigidbody2D : public Component {
public:
    /// A body of `world`, which it joins when created (its awake step).
    explicit Rigidbody2D(PhysicsWorld& world) : physics_(world) {}
    static void bind(ClassBinder<Rigidbody2D>& b);

    // The setters tell the world of a change; the body takes it at the next step.
    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType t) { set(type_, t); }
    /// RigidbodyConstraints2D flags.
    int constraints() const { return constraints_; }
    void setConstraints(int c) { set(constraints_, c); }
    /// High by default, so that a picture let go after a push comes to rest at once.
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float d) { set(linearDamping_, d); }
    /// The world has no gravity; kept for scenes that set it.
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g) { set(gravityScale_, g); }
    float mass() const { return mass_; }
    void setMass(float m) { set(mass_, m); }

    /// World units per second. A velocity set by game code reads back as set
    /// until the next physics step takes it over.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);

    void awake() override;
    void onDestroy() override;
    /// Its colliders join or leave the simulation with it.
    void onEnabledChanged() override;

private:
    friend class PhysicsWorld;

    template <class V>
    void set(V& field, V v) {
        if (field == v) return;
        field = v;
        changed();
    }
    void changed();
    friend struct BodySync;
    friend struct ColliderSync;

    BodyType type_ = BodyType::Dynamic;
    int constraints_ = RigidbodyConstraints2D::None;
    float linearDamping_ = 10.0f;
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    Vec2 velocity_;
    bool velocityPending_ = false;

    PhysicsWorld& physics_;
    PhysicsWorld* world_ = nullptr;  // once joined
    BodyRecord* record_ = nullptr;  // owned by the world; null until registered and after the end
};

}  // namespace pr
