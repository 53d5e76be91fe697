#include "app/GameLoop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "app/Options.h"
#include "app/Recorder.h"
#include "app/Script.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/EventPump.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiLayout.h"

namespace pr {

namespace {

std::atomic<bool> stopFlag{false};

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A frame longer than this (a debugger stop, a stalled window) counts as this
// long, so the game does not jump ahead.
constexpr double kLongestFrame = 0.1;

using Clock = std::chrono::steady_clock;

/// The program's side of a running script: the window (if any) and the
/// renderer, which a headless run only makes when a screenshot is asked for.
/// The renderer draws from the engine's services, built before it.
class LoopHost : public ScriptHost {
public:
    LoopHost(Engine& engine, Window* window) : engine_(engine), window_(window) {
        if (window_) renderer_ = std::make_unique<Renderer>(*window_, engine_.drawSources());
    }

    Engine& engine() override { return engine_; }
    Renderer* renderer() const { return renderer_.get(); }

    bool screenshot(const std::string& file) override {
        if (!renderer_)
            renderer_ = Renderer::offscreen(engine_.windowWidth(), engine_.windowHeight(), engine_.drawSources());
        if (!renderer_) return false;
        renderer_->draw();
        return renderer_->saveScreenshot(file);
    }

    std::string resize(int width, int height) override {
        std::string problem = Renderer::sizeProblem(width, height, window_);
        if (!problem.empty()) return problem;
        if (window_) {
            window_->setSize(width, height);
            engine_.setWindowSize(window_->width(), window_->height());
            engine_.viewport().dpi = window_->dotsPerInch();
        } else {
            engine_.setWindowSize(width, height);
            if (renderer_) renderer_->resize(width, height);
        }
        // Laid out for the new size at once: a tap, shot or dump that follows
        // before the next frame finds things where they now are (the old
        // layout under the new camera drew a backdrop a million pixels wide).
        engine_.layout().layoutTree(engine_.tree());
        return "";
    }

private:
    Engine& engine_;
    Window* window_;
    std::unique_ptr<Renderer> renderer_;
};

/// The window's events; false when the window was closed.
bool takeEvents(Engine& engine, Window* window, Renderer* renderer, Recorder* recorder) {
    WindowEvents e = pumpEvents(engine.pointer(), engine.viewport(), window);
    if (e.overlayToggled && renderer) renderer->setDebugOverlay(!renderer->debugOverlay());
    if (recorder)
        for (const PointerInput& p : e.pointers) recorder->pointer(p);
    return !e.closed;
}

std::optional<Script> loadScript(const std::string& file) {
    if (file.empty()) return std::nullopt;
    return Script::load(file);
}

/// Whether the run is over: a script plays to its end, and --frames /
/// --seconds can only make a scripted run longer.
bool runIsOver(const Options& o, bool scripted, bool scriptRunning, long frames, double played) {
    if (scriptRunning) return false;
    bool limited = o.frames || o.seconds;
    if (scripted && !limited) return true;
    return (o.frames && frames >= *o.frames) || (o.seconds && played >= *o.seconds - 1e-9);
}

void drawFrame(Window& window, Renderer& renderer) {
    renderer.draw();
    window.present();
}

}  // namespace

void requestStop() { stopFlag = true; }

int runLoop(const Options& o, Engine& engine, Window* window) {
    std::optional<Script> script;
    LoopHost host(engine, window);
    // A headless run without a limit or a script keeps real time.
    bool realTime = !window && !o.frames && !o.seconds && o.scriptFile.empty();
    double played = 0;
    long frames = 0;
    auto last = Clock::now();
    std::optional<Recorder> recorder;
    try {
        if (!o.recordFile.empty()) recorder.emplace(o.recordFile, o.scene, engine.windowWidth(), engine.windowHeight());
    } catch (const std::runtime_error& e) {
        Log::error(e.what());
        return 1;
    }
    int status = 0;
    try {
        script = loadScript(o.scriptFile);
        bool scriptRunning = script.has_value();
        while (!stopFlag) {
            if (!takeEvents(engine, window, host.renderer(), recorder ? &*recorder : nullptr) ||
                engine.device().quitRequested())
                break;
            if (scriptRunning) scriptRunning = script->beforeFrame(host);
            if (runIsOver(o, script.has_value(), scriptRunning, frames, played)) break;

            double dt = kHeadlessFrame;
            if (window) {
                auto now = Clock::now();
                dt = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
                last = now;
            }
            if (recorder) recorder->windowSize(engine.windowWidth(), engine.windowHeight());
            engine.frame(dt);
            if (recorder) recorder->frameDone(dt);
            if (scriptRunning) script->afterFrame(dt);
            played += dt;
            ++frames;
            if (window) drawFrame(*window, *host.renderer());
            if (realTime) std::this_thread::sleep_for(std::chrono::duration<double>(kHeadlessFrame));
        }
    } catch (const ScriptError& e) {
        Log::error(e.what());
        status = 1;
    }
    if (recorder && !recorder->finish()) status = 1;
    return status;
}

}  // namespace pr
