#pragma once
// The component classes of particle effects.
#include <random>

namespace pr {

struct Registry;

/// Effects that spread their particles by `random` (the engine's generator).
void registerParticleTypes(Registry& registry, std::mt19937_64& random);

}  // namespace pr
