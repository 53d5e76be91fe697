#pragma once
// The component classes of this library: bodies and colliders.
namespace pr {

struct Registry;

void registerPhysicsTypes(Registry& registry);

}  // namespace pr
