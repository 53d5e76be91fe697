#pragma once
// The component classes of animation: animators.
namespace pr {

struct Registry;

void registerAnimationTypes(Registry& registry);

}  // namespace pr
