/*
 * Turns presses, moves, taps and drags into gestures that all go through play(), which runs one
 * engine frame per step. Calls that name an object by path first turn it into window pixels
 * through centre().
 */
#include "platform/engine/Finger.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/input/PointerRouter.h"

namespace pr {

void Finger::play(const Gesture& g) {
    for (const auto& e : g) {
        // An empty step sends no event but still takes a frame; an event's own pointer id is
        // replaced by this finger's.
        if (e) engine_.pointer().push(PointerInput{e->action, e->position, pointer_});
        engine_.runFrames(1);
    }
}

void Finger::down(Vec2 at) { play({PointerInput{PointerAction::Down, at}}); }
void Finger::move(Vec2 to) { play({PointerInput{PointerAction::Move, to}}); }
void Finger::up(Vec2 at) { play({PointerInput{PointerAction::Up, at}}); }
void Finger::moveAlong(Vec2 from, Vec2 to, int steps) { play(moveGesture(from, to, steps)); }

void Finger::tap(Vec2 at, const Pace& pace) { play(tapGesture(at, pace)); }
// The path is resolved once, before the press, so the tap does not follow an object that moves
// meanwhile.
void Finger::tap(const std::string& path, const Pace& pace) { tap(centre(path), pace); }

void Finger::drag(Vec2 from, Vec2 to, const Pace& pace) { play(dragGesture(from, to, pace)); }
void Finger::drag(const std::string& from, Vec2 to, const Pace& pace) { drag(centre(from), to, pace); }
void Finger::drag(const std::string& from, const std::string& to, const Pace& pace) {
    // Both ends are read before the press: the drag aims where things are when it begins.
    Vec2 a = centre(from), b = centre(to);
    drag(a, b, pace);
}

Vec2 Finger::centre(const std::string& path) const {
    GameObject* o = engine_.tree().findPath(path);
    if (!o) throw std::invalid_argument("no object at path \"" + path + "\"");
    return aimPoint(*o, engine_.windowWidth(), engine_.windowHeight());
}

}  // namespace pr
