#pragma once
// The component classes of this library: the canvas and its widgets, animators and particle effects.
namespace pr {

struct Registry;

void registerUiTypes(Registry& registry);

}  // namespace pr
