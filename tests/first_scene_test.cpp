// The real main menu and first play scene, played with a finger: Play, both
// gems into the door, a toy into the box, the door leading on, and the gem
// counter carried over a trip home and back.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "reactions/TriggerItems.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class FirstSceneTest : public ::testing::Test {
protected:
    TempDir prefs;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        Log::clearCaptured();
        EngineOptions o;
        o.headless = true;
        o.prefsFolder = prefs.path();
        o.seed = 7;
        o.windowWidth = 1280;
        o.windowHeight = 720;
        engine = std::make_unique<Engine>(o);
        engine->scenes().loadNow(0);
        engine->runFrames(2);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = engine->tree().findPath(path);
        if (!o) throw std::runtime_error("no " + path);
        return *o;
    }
    Vec2 centre(const std::string& path) {
        Camera cam{engine->windowWidth(), engine->windowHeight()};
        Rect r = cam.screenRect(at(path).transform());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void pointer(PointerAction a, Vec2 p) {
        engine->system<PointerRouter>()->push({a, p});
        engine->runFrames(1);
    }
    void tap(const std::string& path) {
        Vec2 c = centre(path);
        pointer(PointerAction::Down, c);
        pointer(PointerAction::Up, c);
        engine->runFrames(2);
    }
    void drag(const std::string& from, const std::string& to) {
        Vec2 a = centre(from), b = centre(to);
        pointer(PointerAction::Down, a);
        for (int i = 1; i <= 8; ++i) pointer(PointerAction::Move, a + (b - a) * (i / 8.0f));
        pointer(PointerAction::Up, b);
        engine->runFrames(5);
    }
    int starts(const std::string& sound) {
        for (const Sound& s : AudioManager::instance->sounds)
            if (s.name == sound) return s.source->starts();
        return -1;
    }
    bool doorOpens() { return at("Canvas/Door").getComponent<Button>()->interactable; }
};

TEST_F(FirstSceneTest, PlayBothGemsAToyAndOnThroughTheDoor) {
    tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    EXPECT_FALSE(doorOpens());
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    EXPECT_FALSE(doorOpens());
    drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2");
    EXPECT_TRUE(doorOpens());
    EXPECT_EQ(starts("Level1Complete"), 1);
    EXPECT_TRUE(at("Canvas/Door/Star").activeSelf());
    drag("Canvas/Toys/Teddy", "Canvas/ToyBox/Target");
    EXPECT_NE(engine->tree().findPath("Canvas/ToyBox/Inside/Teddy"), nullptr);
    engine->runSeconds(3.5);  // the popup's last frame switches the stars off
    EXPECT_FALSE(at("Canvas/Door/Star").activeSelf());
    tap("Canvas/Door");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 2);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_F(FirstSceneTest, AGemPlacedBeforeGoingHomeStillCounts) {
    tap("Canvas/Play");
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    tap("Canvas/Home");
    ASSERT_EQ(engine->scenes().activeBuildIndex(), 0);
    tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2");
    EXPECT_TRUE(doorOpens());  // the first gem after coming back completes the door
    EXPECT_EQ(starts("Level1Complete"), 1);
}

TEST_F(FirstSceneTest, EveryButtonAndDraggedPictureIsBigEnoughForAFinger) {
    for (int scene = 0; scene < engine->scenes().sceneCount(); ++scene) {
        engine->scenes().loadNow(scene);
        for (const auto& o : engine->tree().allObjects()) {
            bool touchable = o->getComponent<Button>() || o->getComponent<PointerHandler>();
            if (!touchable || !o->activeInHierarchy()) continue;
            Vec3 s = o->transform().lossyScale();
            Vec3 canvas = at("Canvas").transform().localScale();
            Vec2 size = o->transform().size();
            float smaller = std::min(size.x * s.x / canvas.x, size.y * s.y / canvas.y);
            EXPECT_GE(smaller, 145) << engine->scenes().activeSceneName() << " " << o->path();
        }
    }
}

}  // namespace
}  // namespace pr::test
