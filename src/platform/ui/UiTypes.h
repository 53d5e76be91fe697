#pragma once
// The component classes of this library: the canvas and its widgets, animators and particle effects.
namespace pr {

struct Registry;
struct Project;
struct Viewport;

/// Canvases fit windows of `viewport`'s size to `project`'s reference screen.
void registerUiTypes(Registry& registry, const Project& project, const Viewport& viewport);

}  // namespace pr
