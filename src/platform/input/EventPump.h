#pragma once
// The window's events, taken from SDL in one place once a frame, before the
// frame runs: pointer events are queued for the pointer router, window size
// changes go to the viewport, and what only the program acts on
// (the window closing, the debug overlay key) comes back to its loop.
#include <vector>

#include "platform/input/PointerInput.h"

namespace pr {

class PointerRouter;
class Window;
struct Viewport;

struct WindowEvents {
    /// The window was closed, or the system asked the program to end.
    bool closed = false;
    /// F3 was pressed an odd number of times: the debug overlay switches.
    bool overlayToggled = false;
    /// The pointer events queued for the router, in order (a session
    /// recorder writes them down).
    std::vector<PointerInput> pointers;
};

/// Takes every pending event; `window` is null in headless runs. Events
/// after a close request stay unread.
WindowEvents pumpEvents(PointerRouter& pointer, Viewport& viewport, Window* window);

}  // namespace pr
