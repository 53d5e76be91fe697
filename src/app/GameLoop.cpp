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
// Of a 60 Hz display's 16.7 ms, what the frame and the work beside it may
// take together where that work has no thread (a browser build): the rest is
// the browser's own. Queued work gets at least the least, even in a slow frame.
constexpr double kFrameWorkBudget = 0.010;
constexpr double kLeastWorkerTime = 0.002;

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

/// What one run keeps from frame to frame.
struct GameLoop::Run {
    Run(const Options& o, Engine& engine, Window* window) : options(o), engine(engine), window(window), host(engine, window) {}

    const Options& options;
    Engine& engine;
    Window* window;
    LoopHost host;
    std::optional<Script> script;
    bool scriptRunning = false;
    double played = 0;
    long frames = 0;
    Clock::time_point last = Clock::now();
    std::optional<Recorder> recorder;
};

GameLoop::GameLoop(const Options& o, Engine& engine, Window* window)
    : run_(std::make_unique<Run>(o, engine, window)) {
    try {
        if (!o.recordFile.empty()) run_->recorder.emplace(o.recordFile, o.scene, engine.windowWidth(), engine.windowHeight());
        run_->script = loadScript(o.scriptFile);
        run_->scriptRunning = run_->script.has_value();
    } catch (const std::runtime_error& e) {
        // A script that cannot be read is a ScriptError, a runtime_error too.
        Log::error(e.what());
        status_ = 1;
        over_ = true;
    }
}

GameLoop::~GameLoop() = default;

bool GameLoop::frame() {
    if (over_) return false;
    Run& r = *run_;
    try {
        if (stopFlag || !takeEvents(r.engine, r.window, r.host.renderer(), r.recorder ? &*r.recorder : nullptr) ||
            r.engine.device().quitRequested())
            return end();
        if (r.scriptRunning) r.scriptRunning = r.script->beforeFrame(r.host);
        if (runIsOver(r.options, r.script.has_value(), r.scriptRunning, r.frames, r.played)) return end();

        const auto began = Clock::now();
        double dt = kHeadlessFrame;
        if (r.window) {
            dt = std::min(std::chrono::duration<double>(began - r.last).count(), kLongestFrame);
            r.last = began;
        }
        if (r.recorder) r.recorder->windowSize(r.engine.windowWidth(), r.engine.windowHeight());
        r.engine.frame(dt);
        if (r.recorder) r.recorder->frameDone(dt);
        if (r.scriptRunning) r.script->afterFrame(dt);
        r.played += dt;
        ++r.frames;
        if (r.window) drawFrame(*r.window, *r.host.renderer());
        // Work beside the frame that has no thread of its own gets what is
        // left of this frame's share of the display's time.
        const double used = std::chrono::duration<double>(Clock::now() - began).count();
        r.engine.workers().runFor(std::max(kLeastWorkerTime, kFrameWorkBudget - used));
    } catch (const ScriptError& e) {
        Log::error(e.what());
        status_ = 1;
        return end();
    }
    return true;
}

bool GameLoop::end() {
    if (over_) return false;
    over_ = true;
    if (run_->recorder && !run_->recorder->finish()) status_ = 1;
    return false;
}

void GameLoop::resumed() { run_->last = Clock::now(); }

bool GameLoop::keepsRealTime() const {
    const Options& o = run_->options;
    return !run_->window && !o.frames && !o.seconds && o.scriptFile.empty();
}

int runLoop(const Options& o, Engine& engine, Window* window) {
    GameLoop loop(o, engine, window);
    // A headless run without a limit or a script keeps real time.
    const bool realTime = loop.keepsRealTime();
    while (loop.frame())
        if (realTime) std::this_thread::sleep_for(std::chrono::duration<double>(kHeadlessFrame));
    return loop.status();
}

}  // namespace pr
