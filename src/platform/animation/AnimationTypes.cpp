/*
 * Adds the animation components to the registry under the names given here, which must differ from
 * each other.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/LoadingCurtain.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerAnimationTypes(Registry& registry) {
    registry.add<Animator>("Animator");
    registry.add<LoadingCurtain>("LoadingCurtain");
}

}  // namespace pr
