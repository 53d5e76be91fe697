#include "support/ProgramTypes.h"
#include "support/scene/RealScene.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "audio/AudioManager.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/Camera.h"

namespace pr::test {

namespace {
constexpr double kFrame = 1.0 / 60.0;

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

void RealSceneTest::open(int buildIndex, int width, int height, unsigned seed) {
    Log::clearCaptured();
    prefs.write("prefs.json", R"({"ConsentSet": 1, "Privacy": 1})");
    EngineOptions o;
    o.headless = headless;
    o.prefsFolder = prefs.path();
    o.seed = seed;
    o.windowWidth = width;
    o.windowHeight = height;
    engine.reset();  // one engine at a time: a test may open the scenes again at another shape
    forTests(o);
    engine = std::make_unique<Engine>(o);
    engine->scenes().loadNow(buildIndex);
    engine->runFrames(2);
}

GameObject& RealSceneTest::at(const std::string& path) const {
    GameObject* o = engine->tree().findPath(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
}

void RealSceneTest::play(const std::string& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file);
    std::stringstream kept;
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("shot ") && !line.starts_with("dump ")) kept << line << "\n";
    playScript(*engine, Script::parse(file, kept.str()));
}

void RealSceneTest::run(const std::string& text) { playScript(*engine, Script::parse("t.txt", text)); }

AudioSource& RealSceneTest::sound(const std::string& name) const {
    for (Sound& s : AudioManager::instance->sounds)
        if (s.name == name) return *s.source;
    throw std::runtime_error("no sound " + name);
}

int RealSceneTest::logged(const std::string& line) const {
    auto l = Log::lines(LogLevel::Info);
    return static_cast<int>(std::count(l.begin(), l.end(), line));
}

Vec2 RealSceneTest::screenCentre(const std::string& path) const {
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    Rect r = cam.screenRect(at(path).transform());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

void RealSceneTest::dragPixels(Vec2 from, Vec2 to, int steps) {
    engine->pointer().push({PointerAction::Down, from});
    engine->runFrames(1);
    for (int i = 1; i <= steps; ++i) {
        engine->pointer().push({PointerAction::Move, from + (to - from) * (i / float(steps))});
        engine->runFrames(1);
    }
    engine->pointer().push({PointerAction::Up, to});
    engine->runFrames(1);
}

}  // namespace pr::test
