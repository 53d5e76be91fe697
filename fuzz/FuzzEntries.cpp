#include "FuzzEntries.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "GameTypes.h"
#include "platform/core/Log.h"
#include "platform/input/PointerRouter.h"
#include "platform/prefs/PrefParse.h"
#include "platform/rate/RateFile.h"
#include "platform/rate/RateRules.h"
#include "platform/engine/Engine.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Project.h"

namespace pr::fuzz {

namespace {

namespace fs = std::filesystem;

/// A folder of this process for the files the readers open, which is also
/// the first asset root of the engine (so a scene finds "prefabs/fuzz.json"
/// there), and the engine that scene loading needs, made once.
class World {
public:
    static World& get() {
        static World world;
        return world;
    }

    const fs::path& folder() const { return folder_; }

    /// The engine with the real menu running once, as at the program's start.
    Engine& engineWithMenu() {
        Engine& e = engine();
        if (!menuLoaded_) {
            e.scenes().loadNow(0);
            e.runFrames(1);
            menuLoaded_ = true;
        }
        return e;
    }

    Engine& engine() {
        if (!engine_) {
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 0);
            EngineOptions o;
            o.headless = true;
            o.assetsRoot = folder_.string();
            o.prefsFolder = (folder_ / "prefs").string();
            o.seed = 1;
            o.types = {registerGameTypes};
            o.builtInAssets = {PLAYROOM_GENERATED_ASSETS, PLAYROOM_SOURCE_ASSETS};
            engine_ = std::make_unique<Engine>(o);
        }
        return *engine_;
    }

    /// Writes `data` to the file `name` in the folder and returns its path.
    std::string write(const std::string& name, std::string_view data) const {
        fs::path p = folder_ / name;
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        return p.string();
    }

    ~World() {
        engine_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    World() : folder_(fs::temp_directory_path() / ("playroom-fuzz-" + std::to_string(getpid()))) {
        fs::create_directories(folder_ / "scenes");
        fs::create_directories(folder_ / "prefabs");
    }

    fs::path folder_;
    std::unique_ptr<Engine> engine_;
    bool menuLoaded_ = false;
};

Outcome refused(const std::string& error, const std::string& prefix) { return {false, error, prefix}; }
Outcome accepted(const std::string& prefix) { return {true, "", prefix}; }

}  // namespace

Outcome readScene(std::string_view data) {
    World& w = World::get();
    Engine& engine = w.engine();
    std::string path = w.write("scenes/fuzz.json", data);
    try {
        LoadedScene scene = engine.loader().loadFile(path);
    } catch (const LoadError& e) {
        return refused(e.what(), path);
    }
    return accepted(path);
}

Outcome playScene(std::string_view data) {
    World& w = World::get();
    Engine& engine = w.engineWithMenu();
    // The folder is the first asset root: this file stands in for the first play scene.
    std::string path = w.write(engine.project().scenes.at(1), data);
    try {
        engine.scenes().loadNow(1);
    } catch (const LoadError& e) {
        return refused(e.what(), path);
    }
    PointerRouter& pointer = engine.pointer();
    const std::pair<PointerAction, Vec2> steps[] = {
        {PointerAction::Down, {960, 540}}, {PointerAction::Move, {1010, 580}}, {PointerAction::Move, {1200, 700}},
        {PointerAction::Up, {1200, 700}},  {PointerAction::Down, {300, 200}},  {PointerAction::Up, {300, 200}},
    };
    for (const auto& [action, at] : steps) {
        pointer.push({action, at});
        engine.runFrames(1);
    }
    engine.runFrames(4);
    return accepted(path);
}

Outcome readProject(std::string_view data) {
    std::string path = World::get().write("project-fuzz.json", data);
    try {
        Project p = Project::load(path);
    } catch (const LoadError& e) {
        return refused(e.what(), path);
    }
    return accepted(path);
}

Outcome readPrefab(std::string_view data) {
    World& w = World::get();
    Engine& engine = w.engine();
    w.write("prefabs/fuzz.json", data);
    const std::string file = "prefab-user.json";
    nlohmann::json user = {{"name", "PrefabUser"},
                           {"objects", {{{"prefab", "prefabs/fuzz.json"}}}}};
    try {
        LoadedScene scene = engine.loader().loadJson(user, file);
    } catch (const LoadError& e) {
        return refused(e.what(), file);
    }
    return accepted(file);
}

Outcome readPrefs(std::string_view data) {
    PrefParseResult r = parsePrefText(std::string(data));
    // The store keeps the good keys of a well-formed file; the problem is
    // its error line, so it must say something whenever it is not sound.
    if (!r.problem.empty()) return refused(r.problem, "");
    return accepted("");
}

Outcome readScript(std::string_view data) {
    const std::string file = "fuzz-script.txt";
    try {
        Script s = Script::parse(file, std::string(data));
    } catch (const ScriptError& e) {
        return refused(e.what(), file + ":");
    }
    return accepted(file + ":");
}

Outcome readRate(std::string_view data) {
    const fs::path folder = World::get().folder() / "rate";
    std::error_code ec;
    fs::remove_all(folder, ec);  // and what the last input had set aside
    fs::create_directories(folder);
    const std::string path = (folder / "rate.json").string();
    std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
    Log::startCapture();
    Log::clearCaptured();
    RateFile file(folder.string());
    // Whatever was read, the due check runs at every kind of clock without
    // overflowing (the sanitizers watch).
    for (int64_t now : {int64_t(0), int64_t(1'800'000'000), INT64_MIN, INT64_MAX})
        (void)rateDue(file.state(), RateRules{}, now);
    const std::vector<std::string> errors = Log::lines(LogLevel::Error);
    Log::clearCaptured();
    const std::string prefix = "Rate prompt: " + path;
    if (!errors.empty()) return refused(errors.front(), prefix);
    const RateState& s = file.state();
    // An accepted file holds only numbers in range.
    if (s.firstStart < 0 || s.firstStart > kLatestTime || s.lastShown < 0 || s.lastShown > kLatestTime || s.events < 0)
        return refused("accepted a number out of range", prefix);
    return accepted(prefix);
}

const std::vector<Target>& targets() {
    static const std::vector<Target> list = {
        {"scene", readScene}, {"play", playScene}, {"project", readProject}, {"prefab", readPrefab},
        {"prefs", readPrefs}, {"script", readScript}, {"rate", readRate},
    };
    return list;
}

const Target* findTarget(std::string_view name) {
    for (const Target& t : targets())
        if (name == t.name) return &t;
    return nullptr;
}

}  // namespace pr::fuzz
