#pragma once
// The component classes of this library: the scene tree's own class: every object's rect.
namespace pr {

struct Registry;

void registerSceneTypes(Registry& registry);

}  // namespace pr
