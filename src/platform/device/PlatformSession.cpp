#include "platform/device/PlatformSession.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/core/LargeBlocks.h"

namespace pr {

PlatformSession::PlatformSession(bool headless) {
    giveFreedMemoryBack();
    if (headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The event queue first: the window, audio and haptics start their own parts later.
    SDL_Init(SDL_INIT_EVENTS);
}

PlatformSession::~PlatformSession() { SDL_Quit(); }

}  // namespace pr
