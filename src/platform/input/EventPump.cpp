/*
 * Drains SDL's queue until it is empty or a quit event turns up. Size changes are applied to the
 * viewport as they are met, so a pointer event later in the same batch is converted with the new
 * size. Each converted pointer event goes both to the router and into the returned list, in the
 * same order.
 */
#include "platform/input/EventPump.h"

#include <SDL.h>

#include "platform/input/PointerRouter.h"
#include "platform/input/detail/SdlPointer.h"
#include "platform/render/Window.h"
#include "platform/scene/Viewport.h"

namespace pr {

namespace {

PointerSpace pointerSpace(const Viewport& viewport, Window* window) {
    PointerSpace s{viewport.width, viewport.height, {1, 1}};
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window->handle(), &w, &h);
        // A window size of zero keeps the scale at 1 instead of dividing by it. An 800 point
        // window with a 1600 pixel viewport gives 2.
        if (w > 0 && h > 0)
            s.mouseScale = {static_cast<float>(s.width) / w, static_cast<float>(s.height) / h};
    }
    return s;
}

}  // namespace

WindowEvents pumpEvents(PointerRouter& pointer, Viewport& viewport, Window* window) {
    WindowEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            out.closed = true;
            break;
        }
        if (window && e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
            viewport.resize(window->width(), window->height());
            viewport.dpi = window->dotsPerInch();  // moved to another screen, or its density changed
        }
        // Holding the key sends repeats, which must not flip the flag again.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
            out.overlayToggled = !out.overlayToggled;
        if (auto p = pointerFromSdl(e, pointerSpace(viewport, window))) {
            pointer.push(*p);
            out.pointers.push_back(*p);
        }
    }
    return out;
}

}  // namespace pr
