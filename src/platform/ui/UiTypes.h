#pragma once
// The component classes of this library: the canvas and its widgets, animators and particle effects.
#include <random>

namespace pr {

struct Registry;
struct Project;
struct Viewport;

/// Canvases fit windows of `viewport`'s size to `project`'s reference
/// screen; particle effects draw on `random`.
void registerUiTypes(Registry& registry, const Project& project, const Viewport& viewport, std::mt19937_64& random);

}  // namespace pr
