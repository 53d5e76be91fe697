#include "platform/particles/Particles.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace pr {

void Particles::run(Phase phase, const Time& time) {
    if (phase != Phase::Particles) return;
    // Every object, the inactive ones too: an emitter notices its object going off.
    for (const auto& o : Engine::get().tree().allObjects()) {
        auto components = o->components();
        for (const auto& c : components)
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) p->tick(time);
    }
}

PR_SYSTEM(Particles, 50);

}  // namespace pr
