#include "app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

#include "app/Dump.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/device/PlatformSession.h"
#include "platform/engine/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiLayout.h"

namespace pr {

namespace {

/// The game of the page, for as long as the page lives.
struct Page {
    std::unique_ptr<Options> options;
    std::unique_ptr<PlatformSession> platform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<GameLoop> loop;
    bool shown = true;         // the page is in front
    bool soundAllowed = false; // the page's audio runs (after the first touch)
    std::string dump;          // the last dump handed to the page's scripts
};

// The one game the page runs: the page's callbacks below reach it here, as
// main's locals do not outlive main under the browser's loop.
Page* page = nullptr;

/// The output plays only while the page is in front and its audio may run.
void followSound(Page& p) {
    const bool held = !(p.shown && p.soundAllowed);
    if (p.engine->audio().outputHeld() != held) p.engine->audio().holdOutput(held);
}

/// The canvas fills the page (its style says so); its pixels follow the
/// page's size and the device's pixel ratio, turned or zoomed.
void followCanvas(Page& p) {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = static_cast<int>(std::lround(cssWidth * ratio));
    const int h = static_cast<int>(std::lround(cssHeight * ratio));
    if (w < 1 || h < 1 || (w == p.engine->windowWidth() && h == p.engine->windowHeight())) return;
    if (!Renderer::sizeProblem(w, h, p.window.get()).empty()) return;  // kept at the last size it can draw
    p.window->setSize(static_cast<int>(std::lround(cssWidth)), static_cast<int>(std::lround(cssHeight)));
    p.engine->setWindowSize(p.window->width(), p.window->height());
    p.engine->layout().layoutTree(p.engine->tree());
}

void frame(void*) {
    Page& p = *page;
    followCanvas(p);
    followSound(p);
    const double began = emscripten_get_now();
    const bool goesOn = p.loop->frame();
    // What the page's benchmarks read: when the first frame was drawn, and
    // each frame's time in the game (the page's scripts ask for the list).
    EM_ASM({
        if (!Module.firstFrameDrawn) {
            Module.firstFrameDrawn = performance.now();
            performance.mark("playroom-first-frame");
        }
        if (Module.frameTimes) Module.frameTimes.push($0);
        if (Module.frameStamps) Module.frameStamps.push(performance.now());
    }, emscripten_get_now() - began);
    if (!goesOn) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onGameOver) Module.onGameOver($0); }, p.loop->status());
    }
}

}  // namespace

void runInBrowser(std::unique_ptr<Options> options, std::unique_ptr<PlatformSession> platform,
                  std::unique_ptr<Engine> engine, std::unique_ptr<Window> window) {
    page = new Page;
    page->options = std::move(options);
    page->platform = std::move(platform);
    page->engine = std::move(engine);
    page->window = std::move(window);
    page->loop = std::make_unique<GameLoop>(*page->options, *page->engine, page->window.get());
    followSound(*page);
    // 0: the browser's own rate, one call a display frame; no simulated
    // infinite loop, so main returns and the page's scripts go on.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
}

}  // namespace pr

// What the page's scripts call (tools/web/shell.html).
extern "C" {

/// The state dump (the desktop's --dump) as JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* playroom_dump() {
    if (!pr::page) return "null";
    pr::page->dump = pr::dumpState(*pr::page->engine).dump();
    return pr::page->dump.c_str();
}

/// The page went to the background (0) or came back (1): the game and its
/// sound stop with the animation frames, and start again with no jump.
EMSCRIPTEN_KEEPALIVE void playroom_page_shown(int shown) {
    if (!pr::page) return;
    pr::page->shown = shown != 0;
    if (shown) pr::page->loop->resumed();
    pr::followSound(*pr::page);
}

/// The page's audio runs: the player touched it.
EMSCRIPTEN_KEEPALIVE void playroom_sound_allowed() {
    if (!pr::page) return;
    pr::page->soundAllowed = true;
    pr::followSound(*pr::page);
}

}

#endif
