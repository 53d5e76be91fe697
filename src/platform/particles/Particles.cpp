#include "platform/particles/Particles.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneTree.h"

namespace pr {

Particles::Particles(SceneTree& tree) : tree_(tree), emitters_(&isKindOf<ParticleSystem>) {}

void Particles::run(const Time& time) {
    // Every object, the inactive ones too: an emitter notices its object going off.
    emitters_.run(tree_, [&](Component& c) { static_cast<ParticleSystem&>(c).tick(time); });
}

}  // namespace pr
