#pragma once
// The game's own assets started headless for a test, as a device starts it:
// a window of a phone's or a tablet's shape, a fixed seed, and a preference
// folder whose first-run questions were answered (or not: a fresh install).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace pr::test {

struct GameStart {
    int width = 1280, height = 720;  // the window, in pixels
    uint64_t seed = 7;
    /// A fresh install: the consent question and the privacy text come up over the first scene.
    bool firstRun = false;
    /// A later run on the same device: the preference folder as the run before left it.
    bool laterRun = false;
    std::string adSettings{};  // the simulated ad SDK's settings (AdSettings.h)
    /// False: the engine's audio opens the device SDL_AUDIODRIVER names, not the silent one.
    bool headless = true;
    /// False: the work beside the frame gets no thread (a build without threads).
    bool workerThreads = true;
};

/// A headless engine on the shipped assets with no scene loaded yet; its preferences are kept in `prefs`.
std::unique_ptr<Engine> startGame(const TempDir& prefs, const GameStart& start = {});

/// The build index of the game's scene of that name ("MainMenu", "Level_1", ...); throws for none.
int buildIndexOf(Engine& engine, const std::string& sceneName);

}  // namespace pr::test
