#include "app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "app/Options.h"
#include "platform/device/Device.h"
#include "platform/render/Window.h"
#include "platform/scene/Engine.h"

namespace pr {

namespace {

std::atomic<bool> stopFlag{false};

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A frame longer than this (a debugger stop, a stalled window) counts as this
// long, so the game does not jump ahead.
constexpr double kLongestFrame = 0.1;

using Clock = std::chrono::steady_clock;

/// Window events; false when the window was closed.
bool pollEvents(Engine& engine, Window* window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (window && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            engine.setWindowSize(window->width(), window->height());
    }
    return true;
}

void draw(Engine& engine, Window& window) {
    SDL_Renderer* r = window.renderer();
    SDL_SetRenderDrawColor(r, 0x8e, 0xd1, 0xfc, 0xff);
    SDL_RenderClear(r);
    window.present();
}

}  // namespace

void requestStop() { stopFlag = true; }

int runLoop(const Options& o, Engine& engine, Window* window) {
    double played = 0;
    long frames = 0;
    auto last = Clock::now();
    while (!stopFlag) {
        if (o.frames && frames >= *o.frames) break;
        if (o.seconds && played >= *o.seconds - 1e-9) break;
        if (!pollEvents(engine, window)) break;
        if (engine.device().quitRequested()) break;

        double dt = kHeadlessFrame;
        if (window) {
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
            last = now;
        }
        engine.frame(dt);
        played += dt;
        ++frames;
        if (window) draw(engine, *window);
        else if (!o.frames && !o.seconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(kHeadlessFrame));  // a headless run without a limit keeps real time
    }
    return 0;
}

}  // namespace pr
