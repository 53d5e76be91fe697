#include "platform/render/Window.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/core/LibraryChatter.h"
#include "platform/scene/Viewport.h"

namespace pr {

Window::Window(const std::string& title, int width, int height) {
    // The display's libraries (Wayland's, Mesa's) may say much about what they
    // could not find before one works: that goes to the log file, the reason
    // for a failure to the player, below.
    bool started = false;
    keepChatterInLog("video", [&] { started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; });
    if (!started)
        throw std::runtime_error(std::string("no usable display (") + SDL_GetError() +
                                 "); run with --headless to play without a window");
    // Without a display SDL falls back to a driver that shows nothing; a window
    // there is a game nobody sees, so it is refused unless that driver was
    // asked for by name (SDL_VIDEODRIVER, as a headless run does).
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool showsNothing = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
    if (showsNothing && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string("no usable display (SDL's video driver is \"") + driver +
                                 "\"); run with --headless to play without a window");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Every scene is made for a landscape screen; a portrait phone would show it in a band.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    keepChatterInLog("video", [&] {
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    });
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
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

float Window::dotsPerInch() const {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) return Viewport::kNominalDpi;
    // The display's dots per inch count window points; a high-density
    // drawable has more pixels to each.
    int points = 0, h = 0;
    SDL_GetWindowSize(window_, &points, &h);
    if (points > 0) dpi *= static_cast<float>(width()) / static_cast<float>(points);
    // A screen that reports no size, or a made-up one (a projector, a
    // virtual X server), gives numbers no screen has.
    if (!(dpi >= 50 && dpi <= 1000)) return Viewport::kNominalDpi;
    return dpi;
}

void Window::present() { SDL_RenderPresent(renderer_); }

}  // namespace pr
