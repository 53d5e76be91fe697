#pragma once
// The base of the physics shapes. A collider belongs to the body on its own
// object, else to the nearest ancestor's, else to the static world; its shape
// follows the object's world position, rotation and scale.
//
// Contact messages go to every component of the collider's object and of its
// body's object, after the physics step:
//   onTriggerEnter2D / Stay2D / Exit2D  when a pair with at least one trigger
//     starts, goes on or stops overlapping (also when one side is switched
//     off, deactivated or destroyed); of the pairs that begin in one step the
//     nearest (centre to centre) is told first, so a picture let go over two
//     targets goes to the one it lies on when both would take it;
//   onCollisionEnter2D  when two solid colliders begin to touch.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;
class PhysicsWorld;
class Rigidbody2D;
struct ColliderRecord;

class Collider2D : public Component {
public:
    /// A collider of `world`, which it joins when created (its awake step).
    explicit Collider2D(PhysicsWorld& world) : physics_(world) {}
    static void bind(ClassBinder<Collider2D>& b);

    bool isTrigger() const { return trigger_; }
    void setIsTrigger(bool on);
    /// The shape's centre relative to the object's pivot, in the object's local units.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);

    /// The body this collider belongs to: its own object's, else the nearest
    /// ancestor's; null = static world. Looked up again only after the
    /// hierarchy changed (a parent or a component anywhere).
    Rigidbody2D* attachedRigidbody() const;

    /// The shape's corners in the object's local units, in order around the outline.
    virtual void localCorners(Vec2 (&out)[4]) const = 0;

    void awake() override;
    void onDestroy() override;
    void onEnabledChanged() override { changed(); }

protected:
    /// A setting that shapes the collider changed: the world takes it at the next step.
    void changed();

private:
    friend class PhysicsWorld;

    bool trigger_ = false;
    Vec2 offset_;
    mutable Rigidbody2D* body_ = nullptr;
    mutable uint64_t bodyVersion_ = ~uint64_t{0};  // the tree shape body_ was found at

    PhysicsWorld& physics_;
    PhysicsWorld* world_ = nullptr;  // once joined
    ColliderRecord* record_ = nullptr;  // owned by the world; null until registered and after the end
};

}  // namespace pr
