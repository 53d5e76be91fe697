#pragma once
// The component classes of this library: bodies and colliders.
namespace pr {

struct Registry;
class PhysicsWorld;

/// Bodies and colliders of `world`.
void registerPhysicsTypes(Registry& registry, PhysicsWorld& world);

}  // namespace pr
