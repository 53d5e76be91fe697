#include "platform/input/Gesture.h"

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace pr {

namespace {

void still(Gesture& g, int frames) {
    for (int i = 0; i < frames; ++i) g.emplace_back();
}

/// The release, after the finger has held still for the rest of `pace.held`.
void lift(Gesture& g, Vec2 at, const Pace& pace) {
    still(g, pace.held - 1);
    g.push_back(PointerInput{PointerAction::Up, at});
    still(g, pace.after);
}

}  // namespace

Gesture tapGesture(Vec2 at, const Pace& pace) {
    Gesture g{PointerInput{PointerAction::Down, at}};
    lift(g, at, pace);
    return g;
}

Gesture moveGesture(Vec2 from, Vec2 to, int steps) {
    Gesture g;
    for (int i = 1; i < steps; ++i)
        g.push_back(PointerInput{PointerAction::Move, from + (to - from) * (static_cast<float>(i) / steps)});
    if (steps > 0) g.push_back(PointerInput{PointerAction::Move, to});  // exactly there: the release is no move of its own
    return g;
}

Gesture dragGesture(Vec2 from, Vec2 to, const Pace& pace) {
    Gesture g{PointerInput{PointerAction::Down, from}};
    Gesture moves = moveGesture(from, to, pace.steps);
    g.insert(g.end(), moves.begin(), moves.end());
    lift(g, to, pace);
    return g;
}

Vec2 aimPoint(const GameObject& o, int windowWidth, int windowHeight) {
    Rect r = Camera{windowWidth, windowHeight}.screenRect(o.transform());
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace pr
