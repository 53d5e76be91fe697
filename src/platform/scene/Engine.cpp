/*
 * Owns the scene tree, services and systems and steps them in a fixed order each frame. Systems
 * register a factory under an order number, and the constructor builds them last, once the
 * services exist. frame() goes from input through fixed steps, delayed calls and component updates
 * to the later phases, then ends destroyed components and applies a pending scene load. The shared
 * current_ pointer limits the program to one engine at a time, and the destructor clears it last.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/Registry.h"

namespace pr {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      assets_(options_.assetsRoot),
      project_(Project::load(assets_.resolve(options_.projectFile))),
      windowWidth_(options_.windowWidth),
      windowHeight_(options_.windowHeight) {
    if (current_) throw std::logic_error("one engine at a time");
    // Set before the services and systems are built, so that code run from here on can already
    // call Engine::get().
    current_ = this;
    Registry::global().resetClassState();
    loader_ = std::make_unique<SceneLoader>(project_, assets_);
    scenes_ = std::make_unique<SceneManager>(project_, tree_, *loader_);
    prefs_ = std::make_unique<PrefStore>(options_.prefsFolder.empty() ? PrefStore::defaultFolder()
                                                                      : options_.prefsFolder);
    device_ = std::make_unique<Device>();
    uint64_t seed = options_.seed ? options_.seed
                                  : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.seed(seed);
    AudioEngine::get().open(options_.headless);
    tree_.componentEnding.push_back([this](Component& c) { scheduler_.cancel(c); });
    // Sorting a copy leaves the registry as it was; the stable sort keeps registration order among
    // equal order values.
    auto made = SystemRegistry::entries();
    std::stable_sort(made.begin(), made.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& e : made) addSystem(e.make());
}

std::vector<SystemRegistry::Entry>& SystemRegistry::entries() {
    // A static inside the function is built on the first call, so add() works during static
    // initialisation of other source files, whatever their order.
    static std::vector<Entry> list;
    return list;
}

bool SystemRegistry::add(int order, std::unique_ptr<System> (*make)()) {
    entries().push_back({order, make});
    return true;
}

Engine::~Engine() {
    // Components end with the tree; services they reach must still be here.
    tree_.unloadScene();
    // A copy keeps the loop valid if destroy() alters the tree's own list.
    for (const auto& r : std::vector(tree_.keptRoots())) tree_.destroy(*r);
    tree_.flushDestroyed();
    systems_.clear();
    AudioEngine::get().close();
    current_ = nullptr;
}

Engine& Engine::get() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

bool Engine::exists() { return current_ != nullptr; }

AudioEngine& Engine::audio() { return AudioEngine::get(); }

System& Engine::addSystem(std::unique_ptr<System> s) {
    systems_.push_back(std::move(s));
    return *systems_.back();
}

void Engine::setWindowSize(int w, int h) {
    windowWidth_ = w > 0 ? w : 1;
    windowHeight_ = h > 0 ? h : 1;
}

void Engine::sceneUnloading() {
    for (const auto& s : systems_) s->sceneUnloading();
}

void Engine::frame(double unscaledSeconds) {
    Time& t = time_;
    t.unscaledDeltaTime = unscaledSeconds;
    t.deltaTime = unscaledSeconds * t.timeScale;
    t.unscaledTime += unscaledSeconds;
    ++t.frameCount;
    // The mixer played this long since the last hand-over; voices started
    // during this frame start from 0 at the flush below.
    AudioEngine::get().advance(unscaledSeconds);

    for (const auto& s : systems_) s->run(Phase::Input, t);

    t.fixedAccumulator += t.deltaTime;
    // If the step were 0.02, a frame of 0.05 would run two steps and carry 0.01 over. The 1e-9
    // margin lets a step run when rounding leaves the sum just short of it.
    while (t.fixedAccumulator >= Time::fixedDeltaTime - 1e-9) {
        t.fixedAccumulator -= Time::fixedDeltaTime;
        for (const auto& s : systems_) s->fixedStep(Time::fixedDeltaTime);
    }

    t.time += t.deltaTime;
    scheduler_.runDue(t.time);
    tree_.startPending();
    tree_.updateAll();
    // One phase finishes in all systems before the next begins.
    for (Phase p : {Phase::Tweens, Phase::Animators, Phase::Particles})
        for (const auto& s : systems_) s->run(p, t);

    // Ends what this frame destroyed before the scene can change; the second flush takes what the
    // load itself marked.
    tree_.flushDestroyed();
    scenes_->applyPendingLoad();
    tree_.flushDestroyed();
    for (const auto& s : systems_) s->run(Phase::EndOfFrame, t);

    AudioEngine::get().flush();
}

void Engine::runFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) frame(frameSeconds);
}

void Engine::runSeconds(double seconds, double frameSeconds) {
    // Rounds to the nearest whole frame: 0.5 seconds at 0.3 a frame is 1.67, so 2 frames run.
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    runFrames(frames, frameSeconds);
}

}  // namespace pr
