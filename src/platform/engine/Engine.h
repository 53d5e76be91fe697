#pragma once
// The running game: the scene tree and every engine service, each a named
// member, and the frame that calls them in a fixed order (see frame() in
// Engine.cpp; drawing is the program's, after frame()).
//
// The one composition root: it builds every service and hands each what it
// uses, and registers the component classes with the services they are
// made with. Components reach the rest through their tree
// (Component::service), never through a global. The mixer behind the audio
// engine is one per process (SDL_mixer's), so one engine runs at a time.
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Workers.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Project.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Time.h"
#include "platform/scene/Viewport.h"

namespace pr {

class PrefStore;
class Device;
class Fonts;
class PictureCache;
class ReadAhead;
struct DrawSources;
class AudioEngine;
class UiLayout;
class PointerRouter;
class PhysicsWorld;
class Tweens;
class Animators;
class Particles;
class SceneCover;
class RatePopup;
namespace ads {
class AdSdk;
}

struct EngineOptions {
    bool headless = true;
    std::string assetsRoot;          // override folder for assets; empty: the built-in roots
    /// Where the built-in assets are (the tests name the build's folders);
    /// empty: those found from the program's folder (ProgramFolder.h).
    std::vector<std::string> builtInAssets;
    std::string projectFile = "project.json";
    std::string prefsFolder;         // empty: the platform's preference folder
    uint64_t seed = 0;               // 0: seeded from the clock
    bool grownUpGate = true;         // false: the grown-up gate lets every request through (automated play)
    int windowWidth = 1920, windowHeight = 1080;  // headless runs draw to a canvas of this size
    std::string adSettings;          // the simulated ad SDK's settings over PLAYROOM_ADS (AdSettings.h)
    /// false: the work beside the frame makes no threads but waits for the
    /// frame's spare time (Workers::runFor), as in a build without threads.
    bool workerThreads = true;
    /// The component classes beyond the engine's own (the game's, a test's),
    /// registered in this order after them.
    std::vector<std::function<void(Registry&)>> types;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    SceneTree& tree() { return tree_; }
    Scheduler& scheduler() { return scheduler_; }
    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    /// The next scene read ahead while one is shown (ReadAhead.h).
    ReadAhead& readAhead() { return *readAhead_; }
    /// The decoded pictures, shared by every renderer of this engine.
    PictureCache& pictures() { return *pictures_; }
    /// What covers the running scene while its pictures come in (a loading curtain).
    SceneCover& cover() { return *cover_; }
    /// What a renderer of this engine draws from (render/Renderer.h): the
    /// program builds its renderer with them after the engine.
    DrawSources drawSources();
    const Project& project() const { return project_; }
    const Assets& assets() const { return assets_; }
    const SceneLoader& loader() const { return *loader_; }
    const Registry& registry() const { return registry_; }
    PrefStore& prefs() { return *prefs_; }
    Device& device() { return *device_; }
    RatePopup& rate() { return *rate_; }
    AudioEngine& audio() { return *audio_; }
    /// The ad SDK (the simulated one: platform/ads/SimulatedAds.h).
    ads::AdSdk& ads() { return *ads_; }
    std::mt19937_64& random() { return random_; }

    // The services of the frame, in the order frame() calls them.
    UiLayout& layout() { return *layout_; }
    PointerRouter& pointer() { return *pointer_; }
    PhysicsWorld& physics() { return *physics_; }
    Tweens& tweens() { return *tweens_; }
    Animators& animators() { return *animators_; }
    Particles& particles() { return *particles_; }

    /// Where work beside the frame runs; a build without threads gives it the
    /// frame's spare time (Workers::runFor).
    Workers& workers() { return workers_; }

    /// One frame of `unscaledSeconds` of real time.
    void frame(double unscaledSeconds);
    /// Runs `frames` frames of 1/60 s (headless play and tests).
    void runFrames(int frames, double frameSeconds = 1.0 / 60.0);
    void runSeconds(double seconds, double frameSeconds = 1.0 / 60.0);

    /// The window size in pixels that the canvas fills.
    int windowWidth() const { return viewport_.width; }
    int windowHeight() const { return viewport_.height; }
    const Viewport& viewport() const { return viewport_; }
    Viewport& viewport() { return viewport_; }
    void setWindowSize(int w, int h) { viewport_.resize(w, h); }

private:
    void startAds(uint64_t seed);
    void registerTypes();
    void provideServices();
    /// The game's clocks move on by `gameSeconds` (none while the app is
    /// paused), the real time the ad SDK keeps by `unscaledSeconds`.
    void advanceClock(double gameSeconds, double unscaledSeconds);
    void fixedSteps();
    void endOfFrame();

    EngineOptions options_;
    // Declared before everything that posts work to it, so it ends after them.
    Workers workers_;
    Assets assets_;
    Project project_;
    // Declared before everything that may hold its sources or clips, so it ends after them.
    std::unique_ptr<AudioEngine> audio_;
    Registry registry_;
    std::unique_ptr<SceneLoader> loader_;
    SceneTree tree_;
    Scheduler scheduler_;
    Time time_;
    std::unique_ptr<ReadAhead> readAhead_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<SceneCover> cover_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<RatePopup> rate_;
    std::shared_ptr<ads::AdSdk> ads_;  // shared: ad objects hold it weakly
    std::unique_ptr<UiLayout> layout_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Tweens> tweens_;
    std::unique_ptr<Animators> animators_;
    std::unique_ptr<Particles> particles_;
    std::mt19937_64 random_;
    Viewport viewport_;
};

}  // namespace pr
