#pragma once
// The 2D physics of the running game, on Box2D, without gravity; one world
// unit is one Box2D metre.
//
// Each fixed step: bodies take over what game code changed (settings,
// velocities, object moves; new, switched and ended bodies and colliders),
// Box2D steps, dynamic bodies write their pose back to their objects, the
// trigger overlaps are recomputed, and then the contact messages of the step
// go out (trigger exits, enters, stays, then solid collision begins). Game
// code never runs inside Box2D, and nothing it asks for reaches Box2D before
// the next step.
//
// A step looks only at what changed: bodies and colliders whose settings,
// objects (moved, switched, re-parented) or components changed, the bodies
// Box2D keeps awake, and for the trigger overlaps the shapes that moved plus
// the pairs that overlapped. Components and objects report their changes
// (Rigidbody2D and Collider2D setters, TransformListener).
#include <cstdint>
#include <memory>

#include "platform/scene/RectTransform.h"

namespace pr {

struct Project;

class Rigidbody2D;
class Collider2D;

class PhysicsWorld : private TransformListener {
public:
    /// Bodies meet by the layers of `project`.
    explicit PhysicsWorld(const Project& project);
    ~PhysicsWorld();

    void fixedStep(double dt);
    /// The scene's pairs end without messages.
    void sceneUnloading();

    // The physics components sign on when created and off when they end.
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);

    /// Whether the collider took part in the last step: switched on, on an
    /// active object, with a body that is on, and with an area.
    bool hasShape(const Collider2D& collider) const;
    /// Bodies and shapes in the simulation now.
    int bodyCount() const;
    int shapeCount() const;
    /// Broadphase queries for trigger overlaps since the world began (tests and benchmarks).
    uint64_t overlapQueries() const;

    // The physics components report their own changes.
    void bodyChanged(Rigidbody2D& body);
    void colliderChanged(Collider2D& collider);

private:
    struct State;
    const Project& project_;
    std::unique_ptr<State> s_;

    void objectChanged(GameObject& o) override;
    void dropEnded();
    void syncChanged();
    void gatherMessages();
    void forgetEnded();
};

}  // namespace pr
