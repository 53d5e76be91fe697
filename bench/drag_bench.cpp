// Per-frame cost of play: a fixture scene of 200 draggable pictures and 50
// drop targets while one picture is dragged across it, and the time to load
// the first play scene.
//
//   playroom_bench drag [FRAMES] [DUMP]
//                                  frames of dragging after a warm-up; with
//                                  DUMP, the state dump once the drop settled
//                                  (to check that a faster engine plays alike)
//   playroom_bench load [TIMES]    loads of the first play scene
//
// For instruction counts, run under callgrind and compare the inclusive cost
// of pr::Engine::frame with that of b2World::Step in the same run:
//   valgrind --tool=callgrind --callgrind-out-file=cg.out build-release/playroom_bench drag 300
//   callgrind_annotate --inclusive=yes cg.out | grep -E 'Engine::frame|b2World::Step'
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Dump.h"
#include "platform/core/Log.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

std::string tempFolder() {
    std::string t = (std::filesystem::temp_directory_path() / "playroom-bench-XXXXXX").string();
    return mkdtemp(t.data());
}

json rect(float x, float y, float w, float h) { return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }

/// 200 pictures on a 20 x 10 grid, 50 trigger targets on a 10 x 5 grid over them.
json dragScene() {
    json children = json::array();
    for (int i = 0; i < 50; ++i)
        children.push_back({{"name", "Target" + std::to_string(i)},
                            {"rect", rect(-850 + 190.0f * (i % 10), -400 + 200.0f * (i / 10), 150, 150)},
                            {"components", {{{"type", "Image"}, {"color", "#b49cf0"}},
                                            {{"type", "BoxCollider2D"}, {"size", {150, 150}}, {"isTrigger", true}},
                                            {{"type", "TriggerItems"}}}},
                            {"tag", "hand"}});
    json pics = json::array();
    for (int i = 0; i < 200; ++i)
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
    return std::make_unique<pr::Engine>(o);
}

int benchDrag(int frames, const std::string& dumpFile) {
    std::string assets = tempFolder(), prefs = tempFolder();
    std::filesystem::create_directories(assets + "/scenes");
    std::ofstream(assets + "/scenes/bench.json") << dragScene().dump();
    json project = json::parse(std::ifstream(std::string(PLAYROOM_SOURCE_ASSETS) + "/project.json"));
    project["scenes"] = {"scenes/bench.json"};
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
    for (int i = 0; i < frames; ++i) {
        at = at + pr::Vec2{(i / 60) % 2 ? -6.0f : 6.0f, 2.0f * ((i / 30) % 2 ? -1 : 1)};
        router.push({pr::PointerAction::Move, at});
        engine->frame(1.0 / 60);
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    router.push({pr::PointerAction::Up, at});
    engine->frame(1.0 / 60);
    std::printf("drag: %d frames, %.3f ms a frame (200 pictures, 50 targets, one dragged)\n", frames, ms / frames);
    if (!dumpFile.empty()) {
        engine->runFrames(30);
        if (!pr::writeDump(*engine, dumpFile)) return 1;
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

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    pr::Log::setConsole(false);
    std::string what = argc > 1 ? argv[1] : "drag";
    int n = argc > 2 ? std::atoi(argv[2]) : 0;
    if (what == "drag") return benchDrag(n > 0 ? n : 600, argc > 3 ? argv[3] : "");
    if (what == "load") return benchLoad(n > 0 ? n : 20);
    std::fprintf(stderr, "usage: playroom_bench drag [FRAMES] [DUMP] | load [TIMES]\n");
    return 2;
}
