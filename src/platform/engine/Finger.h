#pragma once
// One finger on a running engine's window, for tests and other code that
// plays the game frame by frame itself: it presses, moves and lifts through
// the engine's pointer router at window pixels or on a scene object's centre
// (by path), and plays a frame of 1/60 s after each step, paced as
// platform/input/Gesture.h says. Input scripts pace their pointer commands the
// same way, frame by frame in the program's own loop. It lives with the engine,
// not with the router: it runs the engine's frames.
//
// A finger holds no state of its own beyond its engine and pointer: where it
// presses and lifts is always given, so two fingers (multi-touch) are two
// Finger values with their own pointer ids.
#include <string>

#include "platform/input/Gesture.h"

namespace pr {

class Engine;

class Finger {
public:
    explicit Finger(Engine& engine, int64_t pointer = PointerInput::mousePointer)
        : engine_(engine), pointer_(pointer) {}

    /// One event, then one frame.
    void down(Vec2 at);
    void move(Vec2 to);
    void up(Vec2 at);
    /// A drag's moves alone, from `from` to `to` in `steps` frames, the finger left down.
    void moveAlong(Vec2 from, Vec2 to, int steps = Pace::kDragSteps);

    void tap(Vec2 at, const Pace& pace = {});
    void tap(const std::string& path, const Pace& pace = {});
    void drag(Vec2 from, Vec2 to, const Pace& pace = {});
    void drag(const std::string& from, Vec2 to, const Pace& pace = {});
    void drag(const std::string& from, const std::string& to, const Pace& pace = {});

    /// The centre of the object at that path from the scene root, in window pixels;
    /// throws std::invalid_argument when there is none.
    Vec2 centre(const std::string& path) const;
    /// Plays a gesture: each frame's event (as this finger's), then the frame.
    void play(const Gesture& g);

private:
    Engine& engine_;
    int64_t pointer_;
};

}  // namespace pr
