#pragma once
// The window the canvas fills, in pixels: set by the program as the window
// is made and resized, read by the canvas, the pointer and the drawing.
#include "platform/scene/Camera.h"

namespace pr {

struct Viewport {
    int width = 1920, height = 1080;

    /// Sizes below one pixel (a minimised window) count as one.
    void resize(int w, int h) {
        width = w > 0 ? w : 1;
        height = h > 0 ? h : 1;
    }
    Camera camera() const { return {width, height}; }
};

}  // namespace pr
