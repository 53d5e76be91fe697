#include "platform/animation/Animators.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

namespace pr {

Animators::Animators() : animators_(&isKindOf<Animator>) {}

void Animators::run(const Time& time) {
    // Every object, the inactive ones too: an animator notices its object going off.
    animators_.run(Engine::get().tree(), [&](Component& c) { static_cast<Animator&>(c).tick(time); });
}

}  // namespace pr
