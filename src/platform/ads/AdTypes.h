#pragma once
// The ad library's component classes, for the engine's registry.
namespace pr {
struct Registry;
void registerAdTypes(Registry& registry);
}  // namespace pr
