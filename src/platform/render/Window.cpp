/*
 * Opens an SDL window with a renderer and reports its size in real pixels. The constructor brings
 * up the video subsystem, then the window, then the renderer, and throws when a step fails; the
 * destructor takes them down in reverse.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <stdexcept>

namespace pr {

Window::Window(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no usable display (") + SDL_GetError() +
                                 "); run with --headless to play without a window");
    // Without a display SDL falls back to a driver that shows nothing; a window
    // there is a game nobody sees, so it is refused unless that driver was
    // asked for by name (SDL_VIDEODRIVER, as a headless run does).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool showsNothing = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
    // The hint must name exactly this driver, ignoring case.
    if (showsNothing && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        // The destructor does not run when a constructor throws, so the subsystem is shut down
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("no usable display (SDL's video driver is \"") + driver +
                                 "\"); run with --headless to play without a window");
    }
    // Asks for linear filtering; SDL reads this hint when a texture is created, so it has to be
    // set before then.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The software fallback does not ask for vsync, so present may return without waiting for the
    // display.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Window::~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::width() const {
    int w = 0, h = 0;
    // On a high-DPI display this can exceed the window's own size: a window 800 units wide at
    // double density gives 1600.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Takes window units, not the pixels that width and height return.
void Window::setSize(int w, int h) { SDL_SetWindowSize(window_, w, h); }

void Window::present() { SDL_RenderPresent(renderer_); }

}  // namespace pr
