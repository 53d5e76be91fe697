#include "platform/animation/Animators.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

namespace pr {

void Animators::run(Phase phase, const Time& time) {
    if (phase != Phase::Animators) return;
    // Every object, the inactive ones too: an animator notices its object going off.
    for (const auto& o : Engine::get().tree().allObjects()) {
        auto components = o->components();
        for (const auto& c : components)
            if (auto* a = dynamic_cast<Animator*>(c.get())) a->tick(time);
    }
}

PR_SYSTEM(Animators, 40);

}  // namespace pr
