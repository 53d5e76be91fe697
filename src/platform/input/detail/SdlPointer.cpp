/*
 * Turns a single SDL event into at most one pointer event in drawable pixels. pointerFromSdl picks
 * the action from the event type and passes mouse events to fromMouse and finger events to
 * fromTouch, which scale by different parts of the PointerSpace. Nothing is kept between calls.
 */
#include "platform/input/detail/SdlPointer.h"

#include <SDL.h>

namespace pr {

namespace {

// Window points become pixels here: x = 100 with a scale of 2 gives 200.
std::optional<PointerInput> fromMouse(PointerAction a, int x, int y, const PointerSpace& s) {
    return PointerInput{a,
                        {static_cast<float>(x) * s.mouseScale.x, static_cast<float>(y) * s.mouseScale.y},
                        PointerInput::mousePointer};
}

std::optional<PointerInput> fromTouch(PointerAction a, const SDL_TouchFingerEvent& f, const PointerSpace& s) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;  // a mouse click SDL also reports as a touch
    // Touch positions are fractions of the window, so 0.5 across a width of 1080 gives 540.
    return PointerInput{a,
                        {f.x * static_cast<float>(s.width), f.y * static_cast<float>(s.height)},
                        static_cast<int64_t>(f.fingerId)};
}

}  // namespace

std::optional<PointerInput> pointerFromSdl(const SDL_Event& e, const PointerSpace& s) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A touch SDL also reports as a mouse click.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            return fromMouse(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                             e.button.x, e.button.y, s);
        // Motion arrives with or without a button held; the router starts no drag for a pointer
        // that has no press.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return fromMouse(PointerAction::Move, e.motion.x, e.motion.y, s);
        case SDL_FINGERDOWN:
            return fromTouch(PointerAction::Down, e.tfinger, s);
        case SDL_FINGERMOTION:
            return fromTouch(PointerAction::Move, e.tfinger, s);
        case SDL_FINGERUP:
            return fromTouch(PointerAction::Up, e.tfinger, s);
        default:
            return std::nullopt;
    }
}

}  // namespace pr
