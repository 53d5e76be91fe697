#include "platform/animation/Animators.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

namespace pr {

Animators::Animators() : animators_(&isKindOf<Animator>) {}

void Animators::run(Phase phase, const Time& time) {
    if (phase != Phase::Animators) return;
    // Every object, the inactive ones too: an animator notices its object going off.
    animators_.run(Engine::get().tree(), [&](Component& c) { static_cast<Animator&>(c).tick(time); });
}

PR_SYSTEM(Animators, 40);

}  // namespace pr
