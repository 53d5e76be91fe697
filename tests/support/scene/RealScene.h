#pragma once
// A running engine on the game's own scenes, as a child meets them: the shipped
// assets, an answered consent question (so no panel covers the scene), a fixed
// seed, and input through input-script commands or the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace pr::test {

/// Lets scripts drive an engine in a test: screenshots are skipped, resizes reach the engine.
class TestScriptHost : public ScriptHost {
public:
    explicit TestScriptHost(Engine& e) : engine_(e) {}
    Engine& engine() override { return engine_; }
    bool screenshot(const std::string&) override { return true; }
    std::string resize(int w, int h) override;

private:
    Engine& engine_;
};

class RealSceneTest : public ::testing::Test {
protected:
    TempDir prefs;
    std::unique_ptr<Engine> engine;
    /// False: the engine's audio opens the device SDL_AUDIODRIVER names, not the silent one.
    bool headless = true;

    /// Starts a headless engine of that size on the scene at `buildIndex` (ending the one before)
    /// and plays two frames.
    void open(int buildIndex, int width = 1280, int height = 720, unsigned seed = 7);

    GameObject& at(const std::string& path) const;
    bool exists(const std::string& path) const { return engine->tree().findPath(path) != nullptr; }
    /// Plays a script file's commands; its shots and dumps are left out (they write files).
    void play(const std::string& file);
    /// Plays script commands given as text.
    void run(const std::string& text);
    /// The source of a sound registry entry by its name ("Piano").
    AudioSource& sound(const std::string& name) const;
    int logged(const std::string& line) const;
    std::vector<std::string> errors() const { return Log::lines(LogLevel::Error); }
    /// The centre of the object's rect in window pixels.
    Vec2 screenCentre(const std::string& path) const;
    /// Presses at `from`, moves to `to` in `steps` frames and releases there (window pixels).
    void dragPixels(Vec2 from, Vec2 to, int steps = 8);
};

}  // namespace pr::test
