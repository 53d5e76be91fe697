/*
 * Registers ParticleSystem with a factory that holds the generator by reference, so the generator
 * must outlive the factory.
 */
#include "platform/particles/ParticleTypes.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerParticleTypes(Registry& registry, std::mt19937_64& random) {
    registry.add<ParticleSystem>("ParticleSystem", [&random] { return std::make_shared<ParticleSystem>(random); });
}

}  // namespace pr
