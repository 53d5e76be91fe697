#pragma once
// The window the canvas fills, in pixels: set by the program as the window
// is made and resized, read by the canvas, the pointer and the drawing.
#include "platform/scene/Camera.h"

namespace pr {

struct Viewport {
    /// What a desktop assumes when its screen does not tell.
    static constexpr float kNominalDpi = 96;

    int width = 1920, height = 1080;
    /// The window's pixels per inch, as its screen reports them; 0 where
    /// there is no screen (a headless run), so no size on it to keep.
    float dpi = 0;

    /// Sizes below one pixel (a minimised window) count as one.
    void resize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
    Camera camera() const { return {width, height}; }
};

struct Project;

/// Window pixels per canvas unit: the smaller of window width / reference
/// width and window height / reference height (project.json's
/// referenceResolution). Expanding: the reference screen fits whole, so
/// nothing placed inside it is ever cut off.
float canvasScale(const Project& project, const Viewport& viewport);

}  // namespace pr
