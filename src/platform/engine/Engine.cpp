#include "platform/engine/Engine.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animators.h"
#include "platform/animation/Tweens.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioTypes.h"
#include "platform/device/Device.h"
#include "platform/device/ProgramFolder.h"
#include "platform/device/Threads.h"
#include "platform/input/PointerRouter.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/particles/Particles.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pictures/Fonts.h"
#include "platform/pictures/PictureCache.h"
#include "platform/prefs/PrefStore.h"
#include "platform/rate/RatePopup.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ReadAhead.h"
#include "platform/scene/SceneTypes.h"
#include "platform/ui/SceneCover.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTypes.h"

namespace pr {

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      workers_(options_.workerThreads ? Workers::ThreadStart(startSdlThread)
                                      : [](const std::function<void()>&) { return false; }),
      assets_(options_.assetsRoot,
              options_.builtInAssets.empty() ? programAssetRoots() : options_.builtInAssets),
      project_(Project::load(assets_.resolve(options_.projectFile))),
      audio_(std::make_unique<AudioEngine>(workers_)) {
    viewport_.resize(options_.windowWidth, options_.windowHeight);
    loader_ = std::make_unique<SceneLoader>(project_, assets_, registry_, &audio_->clips());
    readAhead_ = std::make_unique<ReadAhead>(project_, assets_, workers_);
    scenes_ = std::make_unique<SceneManager>(project_, assets_, tree_, *loader_, *readAhead_,
                                             [this] { physics_->sceneUnloading(); });
    fonts_ = std::make_unique<Fonts>();
    pictures_ = std::make_unique<PictureCache>(assets_, project_, viewport_, *fonts_, workers_);
    cover_ = std::make_unique<SceneCover>(*pictures_);
    prefs_ = std::make_unique<PrefStore>(options_.prefsFolder.empty() ? PrefStore::defaultFolder()
                                                                      : options_.prefsFolder);
    DeviceSettings ds;
    const char* noGate = std::getenv("PLAYROOM_NO_GATE");
    ds.grownUpGate = options_.grownUpGate && !(noGate && std::string(noGate) == "1");
    device_ = std::make_unique<Device>(ds);
    rate_ = std::make_unique<RatePopup>(prefs_->folder(), *device_);
    uint64_t seed = options_.seed ? options_.seed
                                  : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.seed(seed);
    startAds(seed);
    audio_->open(options_.headless);
    tree_.componentEnding.push_back([this](Component& c) { scheduler_.cancel(c); });
    layout_ = std::make_unique<UiLayout>(project_, viewport_);
    // A shown banner takes a strip along the top: the controls keep out of its way.
    layout_->setTopInset([ads = ads_.get()](int w, int h) {
        return ads->overlay().banner ? ads::AdLayout::of(w, h).banner.h : 0.0f;
    });
    ads_->setBannerListener([layout = layout_.get()] { layout->safeAreaChanged(); });
    pointer_ = std::make_unique<PointerRouter>(tree_, *ads_, *device_, viewport_);
    physics_ = std::make_unique<PhysicsWorld>(project_);
    tweens_ = std::make_unique<Tweens>();
    animators_ = std::make_unique<Animators>(tree_);
    particles_ = std::make_unique<Particles>(tree_);
    registerTypes();
    registry_.resetClassState();
    provideServices();
}

/// What the components of the tree may reach (Component::service).
void Engine::provideServices() {
    Services& s = tree_.services();
    s.provide(std::as_const(registry_));
    s.provide(std::as_const(project_));
    s.provide(std::as_const(assets_));
    s.provide(std::as_const(viewport_));
    s.provide(scheduler_);
    s.provide(time_);
    s.provide(random_);
    s.provide(*scenes_);
    s.provide(*readAhead_);
    s.provide(*pictures_);
    s.provide(*cover_);
    s.provide(*prefs_);
    s.provide(*device_);
    s.provide(*rate_);
    s.provide(*ads_);
    s.provide(audio());
    s.provide(*layout_);
    s.provide(*pointer_);
    s.provide(*physics_);
    s.provide(*tweens_);
    s.provide(*animators_);
    s.provide(*particles_);
}

Engine::~Engine() {
    // Components end with the tree; services they reach must still be here.
    tree_.unloadScene();
    for (const auto& r : std::vector(tree_.keptRoots())) tree_.destroy(*r);
    tree_.flushDestroyed();
    ads_.reset();
    particles_.reset();
    animators_.reset();
    tweens_.reset();
    physics_.reset();
    pointer_.reset();
    layout_.reset();
    audio_->close();
}

DrawSources Engine::drawSources() {
    return {std::as_const(tree_), std::as_const(project_), std::as_const(*ads_), *pictures_, *fonts_, *readAhead_};
}

void Engine::registerTypes() {
    registerSceneTypes(registry_);
    registerUiTypes(registry_, project_, viewport_);
    registerAnimationTypes(registry_);
    registerParticleTypes(registry_, random_);
    registerPhysicsTypes(registry_, *physics_);
    registerAudioTypes(registry_, *audio_);
    registerAdTypes(registry_);
    for (const auto& types : options_.types) types(registry_);
}

void Engine::startAds(uint64_t seed) {
    ads::AdSettings settings = ads::AdSettings::from(options_.adSettings);
    if (settings.reachability) device_->setInternetReachability(*settings.reachability);
    Device* device = device_.get();
    ads_ = std::make_shared<ads::SimulatedAds>(settings, seed, [device] { return device->internetReachability(); });
}

/// The whole frame, in the order every part of the game relies on.
void Engine::frame(double unscaledSeconds) {
    // A full-screen ad is up and the phone pauses the app for it: only the ad
    // (its input, its clock, its events) and the sound hand-over go on.
    const bool paused = ads_->pausesApp();
    advanceClock(paused ? 0 : unscaledSeconds, unscaledSeconds);
    // The mixer played this long since the last hand-over; voices started
    // during this frame start from 0 at the hand-over below.
    audio().advance(unscaledSeconds);

    layout_->layoutTree(tree_);     // presses are hit-tested against a fresh layout
    pointer_->run();                // the input events queued since the last frame
    fixedSteps();                   // physics at 50 Hz of scaled time, then its contact messages
    time_.time += time_.deltaTime;  // what follows sees the time at the frame's end
    scheduler_.runDue(time_.time);  // due delayed calls
    ads_->deliver(time_.unscaledTime, time_.frameCount);  // the ad SDK's events, on real time
    if (!paused) {
        tree_.startPending();       // scene-start steps of components new this frame
        tree_.updateAll();          // every-frame steps
        tweens_->run(time_);
        animators_->run(time_);     // and their animation events
        particles_->run(time_);
    }
    endOfFrame();                   // destruction and scene switch
    readAhead_->deliver();          // the news of a scene read ahead whose files are now parsed
    cover_->deliver();              // a curtain waiting for the scene's pictures hears they are in
    layout_->layoutTree(tree_);     // drawing, after frame(), sees the new layout
    audio().flush();                // the frame's sound changes go to the mixer together
}

void Engine::advanceClock(double gameSeconds, double unscaledSeconds) {
    Time& t = time_;
    t.unscaledDeltaTime = gameSeconds;
    t.deltaTime = gameSeconds * t.timeScale;
    t.unscaledTime += unscaledSeconds;
    ++t.frameCount;
}

void Engine::fixedSteps() {
    Time& t = time_;
    t.fixedAccumulator += t.deltaTime;
    while (t.fixedAccumulator >= Time::fixedDeltaTime - 1e-9) {
        t.fixedAccumulator -= Time::fixedDeltaTime;
        physics_->fixedStep(Time::fixedDeltaTime);
    }
}

void Engine::endOfFrame() {
    tree_.flushDestroyed();
    scenes_->applyPendingLoad();
    // What the old scene's end destroyed goes too, before anything draws it.
    tree_.flushDestroyed();
}

void Engine::runFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) frame(frameSeconds);
}

void Engine::runSeconds(double seconds, double frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    runFrames(frames, frameSeconds);
}

}  // namespace pr
