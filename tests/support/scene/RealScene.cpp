#include "support/scene/RealScene.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "audio/AudioManager.h"

namespace pr::test {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The engine and the script advance by the same fixed step, so a script's timing does not depend
// on the machine's speed.
void playScript(Engine& engine, Script s) {
    TestScriptHost host(engine);
    while (s.beforeFrame(host)) {
        engine.frame(kFrame);
        s.afterFrame(kFrame);
    }
}
}  // namespace

std::string TestScriptHost::resize(int w, int h) {
    engine_.setWindowSize(w, h);
    return "";
}

void RealSceneTest::open(const std::string& scene, const GameStart& start, int frames) {
    Log::clearCaptured();
    engine.reset();  // one engine at a time
    engine = startGame(prefs, start);
    engine->scenes().loadNow(buildIndexOf(*engine, scene));
    liftCurtain();
    engine->runFrames(frames);
}

void RealSceneTest::play(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::stringstream kept;
    // Only lines that start with the exact word and a space are dropped; an indented one stays.
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("shot ") && !line.starts_with("dump ")) kept << line << "\n";
    playScript(*engine, Script::parse(file, kept.str()));
}

void RealSceneTest::run(const std::string& text) { playScript(*engine, Script::parse("t.txt", text)); }

// Needs a scene with an AudioManager to be open.
AudioSource& RealSceneTest::sound(const std::string& name) const {
    for (Sound& s : AudioManager::instance->sounds)
        if (s.name == name) return *s.source;
    throw std::runtime_error("no sound " + name);
}

// Counts whole-line matches, not substrings.
int RealSceneTest::logged(const std::string& line) const {
    auto l = Log::lines(LogLevel::Info);
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

}  // namespace pr::test
