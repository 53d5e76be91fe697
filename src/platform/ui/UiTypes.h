#pragma once
// The component classes of the canvas and its widgets.
namespace pr {

struct Registry;
struct Project;
struct Viewport;

/// Canvases fit windows of `viewport`'s size to `project`'s reference screen.
void registerUiTypes(Registry& registry, const Project& project, const Viewport& viewport);

}  // namespace pr
