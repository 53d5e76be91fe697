#pragma once
// Where a put-down picture has to be so that a child can reach it again and
// press what it lay on: the rule every draggable picture follows at release
// and after the window changed size.
//
// - A picture whose centre is outside the window glides back until it lies
//   wholly inside (or, larger than the window, centred on it along that side).
// - A picture that covers a KeepClear box (a navigation button) is moved off
//   it, by the shortest way that stays inside the window.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Camera.h"

namespace pr {

/// The window-pixel offset that puts the box `r` (window pixels) where the
/// rule above wants it in a `cam`-sized window: (0, 0) when it is fine.
Vec2 keepInViewShift(Rect r, const Camera& cam, const std::vector<Rect>& clear);

}  // namespace pr
