#include "platform/animation/Animators.h"

#include "platform/animation/Animator.h"
#include "platform/scene/SceneTree.h"

namespace pr {

Animators::Animators(SceneTree& tree) : tree_(tree), animators_(&isKindOf<Animator>) {}

void Animators::run(const Time& time) {
    // Every object, the inactive ones too: an animator notices its object going off.
    animators_.run(tree_, [&](Component& c) { static_cast<Animator&>(c).tick(time); });
}

}  // namespace pr
