#pragma once
// Keeps a Box2D body and its Rigidbody2D in step: settings and object moves
// go to Box2D before the step, the simulated pose comes back after it.
// Internal to src/platform/physics.
#include <box2d/box2d.h>

#include "platform/physics/detail/WorldRecords.h"

namespace pr {

struct BodySync {
    /// The object's pose in the frame bodies use.
    static BodyPose objectPose(const GameObject& o);

    /// Creates the body on first use, switches it on or off with its component
    /// and object, and hands Box2D every setting, velocity and object move that
    /// game code made since the last step. True when it moved the body.
    static bool apply(b2World& world, BodyRecord& r);
    /// For a body that only Box2D moved since the last step (awake, nothing
    /// changed by game code): a frozen axis gets no speed.
    static void holdFrozenAxes(BodyRecord& r);
    /// Gives a dynamic body the component's mass, spread as its fixtures are.
    static void applyMass(BodyRecord& r);
    /// Re-reads the fixtures' outlines after they changed in place.
    static void refreshShapes(BodyRecord& r);
    /// Writes a body that the step moved back to its object, within its constraints.
    static void writeBack(BodyRecord& r);
};

}  // namespace pr
