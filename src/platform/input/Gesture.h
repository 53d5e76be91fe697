#pragma once
// A finger's gestures frame by frame, with the one timing that input scripts
// (app/Script.h) and tests (platform/engine/Finger.h) share. At most one pointer event starts
// a frame, so the game sees each step of a gesture in a frame of its own:
//
//   tap   the press, and the next frame the release on the same spot: 2 frames.
//   drag  the press; `steps` moves evenly along the way, the last exactly on
//         its end (8 unless told); the next frame the release there: steps + 2
//         frames.
//
// A longer `held` keeps the finger still for that many frames before it lifts
// (a hold on a button, a carry that rests over its target); `after` plays
// frames past the release, for what the release sets off.
#include <optional>
#include <vector>

#include "platform/input/PointerInput.h"

namespace pr {

class GameObject;

/// How a gesture is paced, in frames.
struct Pace {
    static constexpr int kDragSteps = 8;

    int steps = kDragSteps;  // a drag's moves
    int held = 1;            // frames from the press (tap) or the last move (drag) to the release
    int after = 0;           // frames after the release's own
};

/// What starts each frame of a gesture: a pointer event, or none while the finger holds still.
using Gesture = std::vector<std::optional<PointerInput>>;

Gesture tapGesture(Vec2 at, const Pace& pace = {});
Gesture dragGesture(Vec2 from, Vec2 to, const Pace& pace = {});
/// The moves of a drag alone: `steps` of them from `from` (not included) to exactly `to`.
Gesture moveGesture(Vec2 from, Vec2 to, int steps);

/// Where a finger presses an object: the centre of its rect on a window of that size, in pixels.
Vec2 aimPoint(const GameObject& o, int windowWidth, int windowHeight);

}  // namespace pr
