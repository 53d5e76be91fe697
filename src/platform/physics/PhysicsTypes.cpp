/*
 * Registers factories that keep a reference to the world, so the world must outlive their last
 * use; components join it later, in awake.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerPhysicsTypes(Registry& registry, PhysicsWorld& world) {
    registry.add<Rigidbody2D>("Rigidbody2D", [&world] { return std::make_shared<Rigidbody2D>(world); });
    registry.add<BoxCollider2D>("BoxCollider2D", [&world] { return std::make_shared<BoxCollider2D>(world); });
}

}  // namespace pr
