#include "platform/particles/Particles.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace pr {

Particles::Particles() : emitters_(&isKindOf<ParticleSystem>) {}

void Particles::run(const Time& time) {
    // Every object, the inactive ones too: an emitter notices its object going off.
    emitters_.run(Engine::get().tree(), [&](Component& c) { static_cast<ParticleSystem&>(c).tick(time); });
}

}  // namespace pr
