#pragma once
// What the physics world keeps for each body and collider: the Box2D objects
// and the values Box2D was last given, so that each step changes only what
// game code changed. Internal to src/platform/physics.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace pr {

/// An object's world position and rotation (degrees) as a body sees it.
struct BodyPose {
    Vec2 position;
    float degrees = 0;
    bool operator==(const BodyPose&) const = default;
};

struct BodyRecord {
    uint64_t serial = 0;
    std::shared_ptr<Rigidbody2D> component;
    std::shared_ptr<GameObject> object;  // kept until the record goes, for messages about it
    b2Body* body = nullptr;
    /// The component ended: the body goes at the next step.
    bool gone = false;
    /// Simulated this step (switched on, on an active object).
    bool live = false;

    // What Box2D was last given.
    BodyType type = BodyType::Dynamic;
    int constraints = 0;
    float linearDamping = 0, gravityScale = 0, mass = 0;
    /// The pose the body and its object last agreed on; a different object
    /// pose means game code moved the object.
    BodyPose pose;

    /// A fixture's outline changed in place: the broadphase must hear of it.
    bool shapesMoved = false;
    bool massDirty = true;

    // Bookkeeping of WorldChanges: which of its lists hold the record.
    bool queued = false;    // to be synced at the next step
    bool finishing = false; // shapes and mass to be looked at after the colliders' sync
    uint64_t seen = 0;      // the step whose awake search last reached it
    uint64_t seeded = 0;    // the step whose sync took `before`
    /// The body's transform as the step began (valid in the step `seeded`).
    b2Transform before;
};

struct ColliderRecord {
    uint64_t serial = 0;
    std::shared_ptr<Collider2D> component;
    std::shared_ptr<GameObject> object;  // kept until the record goes, for messages about it
    /// Null while the collider has no shape in the simulation.
    b2Fixture* fixture = nullptr;
    /// The body the fixture is on; null for the static world (or no fixture).
    BodyRecord* owner = nullptr;
    /// The object of the body the collider last belonged to (null: the static
    /// world); it hears of the collider's contacts, its last exits included.
    std::shared_ptr<GameObject> bodyObject;
    /// The outline in the owner's frame, as Box2D has it.
    Vec2 corners[4];
    bool trigger = false;
    int layer = 0;
    /// The component ended: its pairs end at the next step.
    bool gone = false;
    /// Ended with its scene: its pairs end without messages.
    bool silent = false;

    // Bookkeeping of WorldChanges: which of its lists hold the record.
    bool queued = false;  // to be synced at the next step
    bool moved = false;   // its shape moved or changed: its trigger pairs are looked at again
};

inline ColliderRecord* recordOf(b2Fixture* f) {
    return reinterpret_cast<ColliderRecord*>(f->GetUserData().pointer);
}

/// Null for the static world's own body.
inline BodyRecord* recordOf(b2Body* b) { return reinterpret_cast<BodyRecord*>(b->GetUserData().pointer); }

}  // namespace pr
