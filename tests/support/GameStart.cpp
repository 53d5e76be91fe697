#include "support/GameStart.h"

#include <filesystem>
#include <stdexcept>

#include "support/ProgramTypes.h"

namespace pr::test {

std::unique_ptr<Engine> startGame(const TempDir& prefs, const GameStart& start) {
    if (start.firstRun) {
        for (const auto& f : std::filesystem::directory_iterator(prefs.path())) std::filesystem::remove_all(f.path());
    } else if (!start.laterRun) {
        prefs.write("prefs.json", R"({"ConsentSet": 1, "Privacy": 1})");
    }
    EngineOptions o;
    o.headless = start.headless;
    o.prefsFolder = prefs.path();
    o.seed = start.seed;
    o.windowWidth = start.width;
    o.windowHeight = start.height;
    o.adSettings = start.adSettings;
    o.workerThreads = start.workerThreads;
    forTests(o);
    return std::make_unique<Engine>(o);
}

int buildIndexOf(Engine& engine, const std::string& sceneName) {
    for (int i = 0; i < engine.scenes().sceneCount(); ++i)
        if (engine.scenes().sceneName(i) == sceneName) return i;
    throw std::invalid_argument("the game has no scene " + sceneName);
}

}  // namespace pr::test
