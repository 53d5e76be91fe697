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
#include <memory>

namespace pr {

class Rigidbody2D;
class Collider2D;

class PhysicsWorld {
public:
    PhysicsWorld();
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

private:
    struct State;
    std::unique_ptr<State> s_;

    void dropEnded();
    void syncAll();
    void gatherMessages();
    void forgetEnded();
};

}  // namespace pr
