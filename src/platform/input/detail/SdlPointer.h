#pragma once
// Turns SDL's mouse and touch events into pointer events, taking each press
// once: SDL reports a touch also as a mouse event (which == SDL_TOUCH_MOUSEID)
// and a mouse click also as a touch (touchId == SDL_MOUSE_TOUCHID); those
// copies are dropped.
#include <optional>

#include "platform/input/PointerInput.h"

union SDL_Event;

namespace pr {

struct PointerSpace {
    /// The drawable size in pixels: touch positions (0..1) are scaled by it.
    int width = 0, height = 0;
    /// Pixels per window point: mouse positions come in points (high-DPI windows).
    Vec2 mouseScale{1, 1};
};

/// The pointer event in `e`, or nothing (not a pointer event, a synthetic
/// copy, or a mouse button other than the left one).
std::optional<PointerInput> pointerFromSdl(const SDL_Event& e, const PointerSpace& space);

}  // namespace pr
