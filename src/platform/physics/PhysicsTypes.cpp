#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerPhysicsTypes(Registry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<BoxCollider2D>("BoxCollider2D");
}

}  // namespace pr
