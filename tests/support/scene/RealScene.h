#pragma once
// A running engine on the game's own scenes, as a child meets them: the shipped
// assets, an answered consent question (so no panel covers the scene) unless
// the test starts a fresh install, a fixed seed, and input through a finger or
// input-script commands.
#include <gtest/gtest.h>

#include <string>

#include "app/Script.h"
#include "platform/audio/AudioSource.h"
#include "support/EngineFixture.h"
#include "support/GameStart.h"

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

class RealSceneTest : public RunningEngineTest {
protected:
    /// Starts a headless engine on the scene of that name ("Level_1"), ending the
    /// one before (a test may open the scenes again at another shape), lets its
    /// loading curtain lift and plays `frames` frames.
    void open(const std::string& scene, const GameStart& start = {}, int frames = 2);

    /// Plays a script file's commands; its shots and dumps are left out (they write files).
    void play(const std::string& file);
    /// Plays script commands given as text.
    void run(const std::string& text);
    /// The source of a sound registry entry by its name ("Piano").
    AudioSource& sound(const std::string& name) const;
    int logged(const std::string& line) const;
};

}  // namespace pr::test
