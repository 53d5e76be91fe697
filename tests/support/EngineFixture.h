#pragma once
// A running engine on small fixture scenes written by the test itself: a
// temporary asset folder with its own project.json, scenes and sound files,
// and a temporary preference folder. RunningEngineTest is what these tests
// share with the ones on the game's own scenes (support/scene/RealScene.h).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Finger.h"
#include "support/ProgramTypes.h"

namespace pr::test {

using json = nlohmann::json;

/// A temporary folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

/// An object for fixture scenes: {"name": n, ...extra}.
json obj(const std::string& name, json extra = json::object());
/// A scene file: {"name": n, "objects": [...]}.
json scene(const std::string& name, json objects);

/// Scene text `levels` objects deep ({"name": "D", "children": [...]} around a
/// "Leaf"), deeper than any JSON library's writer would nest it for us.
std::string nestedChildren(int levels);

/// A test on a running engine: its objects by path, its frames, a finger on its
/// window and its captured log. The fixtures that derive from it make the
/// engine (EngineTest below, RealSceneTest in support/scene/).
class RunningEngineTest : public ::testing::Test {
protected:
    TempDir prefs;
    std::unique_ptr<Engine> engine;

    void SetUp() override;
    void TearDown() override;

    /// The object at that path from the scene root; throws when there is none.
    GameObject& find(const std::string& path) const;
    bool exists(const std::string& path) const { return engine->tree().findPath(path) != nullptr; }
    std::vector<std::string> errors() const { return Log::lines(LogLevel::Error); }
    std::vector<std::string> infos() const { return Log::lines(LogLevel::Info); }
    void frames(int n) { engine->runFrames(n); }
    /// Plays until the running scene's loading curtain ("Canvas/Loading") has
    /// lifted (at once when it has none); throws when it is still up after 10 s.
    void liftCurtain();
    /// A finger on the window, paced as platform/input/Gesture.h says; give a
    /// second finger a pointer id of its own.
    Finger finger(int64_t pointer = PointerInput::mousePointer) const { return Finger(*engine, pointer); }
    /// Where a finger presses the object at that path, in window pixels.
    Vec2 screenCentre(const std::string& path) const { return finger().centre(path); }
};

class EngineTest : public RunningEngineTest {
protected:
    TempDir assets;
    /// The simulated ad SDK's settings for the engine start() makes (AdSettings.h).
    std::string adSettings;
    /// false: the engine start() makes posts its work beside the frame to no
    /// thread (a build without threads).
    bool workerThreads = true;
    /// The component classes of the engines start() makes, beyond the engine's own.
    std::vector<std::function<void(Registry&)>> types{registerProgramTypes};

    /// Writes the scenes (build index = position) and starts the engine on scene 0.
    void start(const std::vector<json>& scenes, json projectExtra = json::object());
    /// Writes a short sound file under the fixture assets and returns its asset name.
    std::string sound(const std::string& name, double seconds = 0.5);
};

}  // namespace pr::test
