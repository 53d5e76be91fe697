#pragma once
// A running engine on small fixture scenes written by the test itself: a
// temporary asset folder with its own project.json, scenes and sound files,
// and a temporary preference folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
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

class EngineTest : public ::testing::Test {
protected:
    TempDir assets;
    TempDir prefs;
    std::unique_ptr<Engine> engine;
    /// The simulated ad SDK's settings for the engine start() makes (AdSettings.h).
    std::string adSettings;
    /// The component classes of the engines start() makes, beyond the engine's own.
    std::vector<std::function<void(Registry&)>> types{registerProgramTypes};

    void SetUp() override;
    void TearDown() override;

    /// Writes the scenes (build index = position) and starts the engine on scene 0.
    void start(const std::vector<json>& scenes, json projectExtra = json::object());
    /// Writes a short sound file under the fixture assets and returns its asset name.
    std::string sound(const std::string& name, double seconds = 0.5);

    GameObject& find(const std::string& path) const;
    std::vector<std::string> errors() const { return Log::lines(LogLevel::Error); }
    std::vector<std::string> infos() const { return Log::lines(LogLevel::Info); }
    void frames(int n) { engine->runFrames(n); }
};

}  // namespace pr::test
