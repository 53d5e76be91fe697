#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerAnimationTypes(Registry& registry) { registry.add<Animator>("Animator"); }

}  // namespace pr
