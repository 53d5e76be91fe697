// Per-frame cost of play: a fixture scene of draggable pictures and drop
// targets while one picture is dragged across it, and the time to load the
// first play scene.
//
//   playroom_bench drag [--pictures N] [--targets M] [--frames F] [--dump FILE]
//        N pictures (default 200) on a grid 20 wide, M trigger targets
//        (default 50) on a grid 10 wide over them, F frames of dragging
//        (default 300) after a warm-up; with --dump, the state dump once the
//        drop settled (to check that a faster engine plays alike)
//   playroom_bench load [TIMES]    loads of the first play scene
//   playroom_bench switch [WxH] [window] [--to SCENE] [--held FRAMES] [--rounds R] [--frames F]
//                                  the frames that switch from the main menu
//                                  to a play scene (the first by default),
//                                  from the tap's release until the first
//                                  frame after the scene's loading curtain
//                                  has lifted, against an
//                                  ordinary frame of that scene, each a game
//                                  frame plus its drawing (offscreen, or in a
//                                  window with "window"), paced at 60 Hz; also
//                                  the frame that first draws the curtain
//                                  (0: the frame of the release); --held: its
//                                  tile held down that many frames of 60 Hz
//                                  first (default 1, a tap; 0: no press at
//                                  all); R rounds (default 5) of F ordinary
//                                  frames (default 120) of each scene
//
// For instruction counts, run under callgrind and compare the inclusive cost
// of pr::Engine::frame with that of b2World::Step in the same run (bench/ratio
// does this for several sizes):
//   valgrind --tool=callgrind --callgrind-out-file=cg.out build-release/bench/playroom_bench drag
//   callgrind_annotate --inclusive=yes cg.out | grep -E 'Engine::frame|b2World::Step'
#include <algorithm>
#include <thread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Dump.h"
#include "GameTypes.h"
#include "platform/core/Log.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/ReadAhead.h"
#include "platform/ui/SceneCover.h"

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

std::string tempFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "playroom-bench-XXXXXX").string();
    return mkdtemp(t.data());
}

json rect(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

struct DragSize {
    int pictures = 200, targets = 50, frames = 300;
    std::string dump;
};

/// The pictures on a grid 20 wide, the trigger targets on a grid 10 wide over them.
json dragScene(const DragSize& size) {
    json children = json::array();
    for (int i = 0; i < size.targets; ++i)
        children.push_back({{"name", "Target" + std::to_string(i)},
                            {"rect", rect(-850 + 190.0f * (i % 10), -400 + 200.0f * (i / 10), 150, 150)},
                            {"components", {{{"type", "Image"}, {"color", "#b49cf0"}},
                                            {{"type", "BoxCollider2D"}, {"size", {150, 150}}, {"isTrigger", true}},
                                            {{"type", "TriggerItems"}}}},
                            {"tag", "hand"}});
    json pics = json::array();
    for (int i = 0; i < size.pictures; ++i)
        pics.push_back({{"name", "Pic" + std::to_string(i)},
                        {"tag", "items"},
                        {"layer", "item"},
                        {"rect", rect(-900 + 95.0f * (i % 20), -450 + 95.0f * (i / 20), 80, 80)},
                        {"components", {{{"type", "Image"}, {"color", "#ff8c6b"}}, {{"type", "DragImageObjects"}}}}});
    children.push_back({{"name", "Shelf"}, {"children", pics}});
    children.push_back({{"name", "front"}});
    return {{"name", "Bench"},
            {"objects", {{{"prefab", "prefabs/AudioManager.json"}},
                         {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}}};
}

std::unique_ptr<pr::Engine> startEngine(const std::string& assets, const std::string& prefs) {
    pr::EngineOptions o;
    o.headless = true;
    o.assetsRoot = assets;
    o.prefsFolder = prefs;
    o.seed = 1;
    o.types = {pr::registerGameTypes};
    o.builtInAssets = {PLAYROOM_GENERATED_ASSETS, PLAYROOM_SOURCE_ASSETS};
    return std::make_unique<pr::Engine>(o);
}

/// The measured frames: the pointer moves each frame, to and fro. bench/ratio
/// has callgrind count only what runs inside this function.
[[gnu::noinline]] pr::Vec2 dragFrames(pr::Engine& engine, pr::PointerRouter& router, pr::Vec2 at, int frames) {
    for (int i = 0; i < frames; ++i) {
        at = at + pr::Vec2{(i / 60) % 2 ? -6.0f : 6.0f, 2.0f * ((i / 30) % 2 ? -1 : 1)};
        router.push({pr::PointerAction::Move, at});
        engine.frame(1.0 / 60);
    }
    return at;
}

int benchDrag(const DragSize& size) {
    std::string assets = tempFolder(), prefs = tempFolder();
    std::filesystem::create_directories(assets + "/scenes");
    std::ofstream(assets + "/scenes/bench.json") << dragScene(size).dump();
    json project = json::parse(std::ifstream(std::string(PLAYROOM_SOURCE_ASSETS) + "/project.json"));
    project["scenes"] = {"scenes/bench.json"};
    project["scenesAhead"] = {-1};  // one scene: nothing to read ahead
    project["collisionMatrix"] = {{"ignore", json::array({json::array({"item", "item"})})}};
    std::ofstream(assets + "/project.json") << project.dump();
    auto engine = startEngine(assets, prefs);
    engine->scenes().loadNow(0);
    engine->runFrames(30);  // warm-up: every picture has its body and collider

    pr::PointerRouter& router = engine->pointer();
    pr::Camera cam{engine->windowWidth(), engine->windowHeight()};
    pr::Rect r = cam.screenRect(engine->tree().findPath("Canvas/Shelf/Pic0")->transform());
    pr::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    router.push({pr::PointerAction::Down, at});
    engine->frame(1.0 / 60);
    auto start = Clock::now();
    at = dragFrames(*engine, router, at, size.frames);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    router.push({pr::PointerAction::Up, at});
    engine->frame(1.0 / 60);
    std::printf("drag: %d frames, %.3f ms a frame (%d pictures, %d targets, one dragged)\n", size.frames,
                ms / size.frames, size.pictures, size.targets);
    if (!size.dump.empty()) {
        engine->runFrames(30);
        if (!pr::writeDump(*engine, size.dump)) return 1;
    }
    engine.reset();
    std::filesystem::remove_all(assets);
    std::filesystem::remove_all(prefs);
    return 0;
}

int benchLoad(int times) {
    std::string prefs = tempFolder();
    auto engine = startEngine({}, prefs);
    engine->scenes().loadNow(0);
    auto start = Clock::now();
    for (int i = 0; i < times; ++i) engine->scenes().loadNow(1);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("load: Level_1 loaded %d times, %.3f ms a load\n", times, ms / times);
    engine.reset();
    std::filesystem::remove_all(prefs);
    return 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// How a switch is measured: the scene switched to, the frames its tile is
/// held first, the rounds and the ordinary frames of each scene a round.
struct SwitchRun {
    int scene = 1, held = 1, rounds = 5, frames = 120;
};

/// What one round of a switch measured.
struct SwitchRound {
    double switchFrame = 0;  ///< the frame of the release, which loads the scene and draws its first frame
    double longest = 0;      ///< the longest frame from the release until the first one after the curtain
    int curtainFrom = -1;    ///< the first of those frames that drew the curtain (0: the release's)
    int lifted = 0;          ///< frames until the curtain was down
};

int benchSwitch(const std::string& size, bool windowed, const SwitchRun& run) {
    const int scene = run.scene, held = run.held;
    int w = 1280, h = 720;
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return 2;
    std::string prefs = tempFolder();
    // A returning player's run: the privacy question was answered before, so
    // the switch does not include the first run's one-off writes.
    std::ofstream(prefs + "/prefs.json") << R"({"ConsentSet": 1, "Privacy": 1})";
    pr::EngineOptions o;
    o.headless = !windowed;
    o.prefsFolder = prefs;
    o.seed = 1;
    o.windowWidth = w;
    o.windowHeight = h;
    o.types = {pr::registerGameTypes};
    o.builtInAssets = {PLAYROOM_GENERATED_ASSETS, PLAYROOM_SOURCE_ASSETS};
    auto engine = std::make_unique<pr::Engine>(o);
    std::unique_ptr<pr::Window> window;
    std::unique_ptr<pr::Renderer> renderer;
    if (windowed) {
        window = std::make_unique<pr::Window>("playroom bench", w, h);
        engine->setWindowSize(window->width(), window->height());
        renderer = std::make_unique<pr::Renderer>(*window, engine->drawSources());
    } else {
        renderer = pr::Renderer::offscreen(w, h, engine->drawSources());
    }
    if (!renderer) return 1;
    auto timedFrame = [&] {
        auto start = Clock::now();
        engine->frame(1.0 / 60);
        renderer->draw();
        if (window) window->present();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    // A frame of a 60 Hz display: the rest of its 16.7 ms is waited out.
    auto pacedFrame = [&] {
        double ms = timedFrame();
        if (ms < 16.667) std::this_thread::sleep_for(std::chrono::microseconds(int(16667 - ms * 1000)));
        return ms;
    };
    // From the release until the first frame drawn after the curtain went (at most 10 s).
    auto switchFrames = [&] {
        SwitchRound r;
        for (int i = 0, after = -1; i < 600 && after < 1; ++i) {
            double ms = pacedFrame();
            if (i == 0) r.switchFrame = ms;
            r.longest = std::max(r.longest, ms);
            const bool up = engine->cover().panel() != nullptr;
            if (up && r.curtainFrom < 0) r.curtainFrom = i;
            if (!up && after < 0) r.lifted = i;
            if (!up) ++after;
        }
        return r;
    };
    // Rounds of menu, Play, the play scene; the medians of them.
    std::vector<double> menu, level, switches, longest, curtainFrom, lifted;
    for (int round = 0; round < run.rounds; ++round) {
        if (round == 0)
            engine->scenes().loadNow(0);
        else
            engine->scenes().loadScene(0);
        for (int i = 0; i < run.frames; ++i) menu.push_back(timedFrame());
        // A tile held down that long reads its scene ahead, as its press does.
        // The press lasts as long as that many frames of a 60 Hz display.
        if (held > 0) {
            engine->readAhead().read(scene);
            for (int i = 0; i < held; ++i) menu.push_back(pacedFrame());
        }
        engine->scenes().loadScene(scene);  // as the tile's click does: the switch ends this frame
        SwitchRound r = switchFrames();
        switches.push_back(r.switchFrame);
        longest.push_back(r.longest);
        curtainFrom.push_back(r.curtainFrom);
        lifted.push_back(r.lifted);
        for (int i = 0; i < run.frames; ++i) level.push_back(timedFrame());
    }
    const double ordinary = median(level), worst = median(longest);
    const std::string name = engine->scenes().sceneName(scene);
    const std::string press = held == 1 ? ", a tap" : held > 1 ? ", its tile held " + std::to_string(held) + " frames" : ", no press";
    std::printf("switch to %s %dx%d%s%s, medians of %d: menu frame %.2f ms, switch frame %.2f ms, curtain drawn from "
                "frame %.0f, lifted after %.0f frames, longest frame of the switch %.2f ms (%.1fx an ordinary frame; "
                "the worst round's %.2f ms), ordinary %s frame %.2f ms\n",
                name.c_str(), w, h, windowed ? " (window)" : " (offscreen)", press.c_str(), run.rounds, median(menu),
                median(switches), median(curtainFrom), median(lifted), worst, worst / ordinary,
                *std::max_element(longest.begin(), longest.end()), name.c_str(), ordinary);
    renderer.reset();
    window.reset();
    engine.reset();
    std::filesystem::remove_all(prefs);
    return 0;
}

/// Reads `drag`'s options; false on anything it does not know.
bool parseDrag(int argc, char** argv, DragSize& size) {
    for (int i = 2; i < argc; i += 2) {
        std::string key = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[i + 1];
        if (key == "--dump") {
            size.dump = value;
            continue;
        }
        int n = std::atoi(value);
        if (key == "--pictures" && n > 0) size.pictures = n;
        else if (key == "--targets" && n >= 0) size.targets = n;
        else if (key == "--frames" && n > 0) size.frames = n;
        else return false;
    }
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: playroom_bench drag [--pictures N] [--targets M] [--frames F] [--dump FILE]\n"
                 "       playroom_bench load [TIMES]\n"
                 "       playroom_bench switch [WxH] [window] [--to SCENE] [--held FRAMES] [--rounds R]\n"
                 "                             [--frames F]\n");
    return 2;
}

int run(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pr::Log::setConsole(false);
    std::string what = argc > 1 ? argv[1] : "drag";
    DragSize size;
    if (what == "drag" && parseDrag(argc, argv, size)) return benchDrag(size);
    int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "load") return benchLoad(n > 0 ? n : 20);
    if (what == "switch") {
        bool windowed = false;
        SwitchRun run;
        for (int i = 3; i < argc; ++i) {
            std::string key = argv[i];
            if (key == "window") windowed = true;
            else if (key == "--to" && i + 1 < argc) run.scene = std::atoi(argv[++i]);
            else if (key == "--held" && i + 1 < argc) run.held = std::atoi(argv[++i]);
            else if (key == "--rounds" && i + 1 < argc) run.rounds = std::atoi(argv[++i]);
            else if (key == "--frames" && i + 1 < argc) run.frames = std::atoi(argv[++i]);
            else return usage();
        }
        if (run.scene < 1 || run.scene > 5 || run.held < 0 || run.rounds < 1 || run.frames < 1) return usage();
        if (windowed) unsetenv("SDL_VIDEODRIVER");
        return benchSwitch(argc > 2 ? argv[2] : "1280x720", windowed, run);
    }
    return usage();
}
}  // namespace

int main(int argc, char** argv) {
    // A bench that cannot set up its scene says why and fails, so that its
    // smoke run in the tests notices.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "playroom_bench: %s\n", e.what());
        return 1;
    }
}
