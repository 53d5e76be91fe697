// The navigation buttons: what each stops, plays and resets, and where it goes.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Registry.h"
#include "shell/SceneManagerHandler.h"
#include "support/DragFixture.h"

namespace pr::test {
namespace {

// Drives the navigation handler by method name and checks the sound, pause, time scale and scene
// it leaves behind. The fixture starts six small scenes, each with its own Nav object, and every
// case begins from a paused, frozen state with two effects started, so whatever a button leaves
// alone shows up as still paused or still frozen.
class NavigationTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        std::vector<json> scenes;
        const char* names[] = {"Menu", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5"};
        for (int i = 0; i < 6; ++i) {
            json objects = json::array({obj("Nav", {{"components", {{{"type", "SceneManagerHandler"}}}}})});
            // Only the first scene carries the registry, placed ahead of Nav. The position in
            // names is the build index the cases expect, so "Level_3" must stay at 3.
            if (i == 0) objects.insert(objects.begin(), registry());
            scenes.push_back(scene(names[i], objects));
        }
        start(scenes);
    }
    AudioSource& sound(const std::string& n) {
        for (Sound& s : AudioManager::instance->sounds)
            if (s.name == n) return *s.source;
        // An unknown name throws and fails the test instead of returning a dangling reference.
        throw std::runtime_error("no sound " + n);
    }
    void press(const char* method) {
        SceneManagerHandler& nav = *engine->tree().find("Nav")->getComponent<SceneManagerHandler>();
        // The method is looked up by its string, so a misspelt name in a case is not caught at
        // compile time.
        nav.classInfo().method(method)->call(nav, 0);
        frames(1);
    }
};

struct NavCase {
    const char* method;
    int buildIndex;
    const char* sound;
    // False means the listener pause set before the press must survive it.
    bool unpauses;
    bool unfreezes;
};

class NavigationButton : public NavigationTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(NavigationButton, StopsEffectsPlaysItsSoundAndLoadsItsScene) {
    const NavCase& c = GetParam();
    AudioManager::instance->PlayLoop("Trable");
    AudioManager::instance->Play("Click");
    engine->audio().setListenerPause(true);
    engine->time().timeScale = 0;
    press(c.method);
    EXPECT_EQ(engine->scenes().activeBuildIndex(), c.buildIndex);
    EXPECT_FALSE(sound("Trable").isPlaying());
    EXPECT_FALSE(sound("Click").isPlaying());
    EXPECT_TRUE(sound(c.sound).isPlaying());
    EXPECT_TRUE(sound("Music").isPlaying());
    EXPECT_EQ(sound("Music").starts(), 1);  // the music plays on through the switch
    // For Level_1, unpauses is false, so the listener must still be paused.
    EXPECT_EQ(engine->audio().listenerPaused(), !c.unpauses);
    EXPECT_EQ(sound(c.sound).isHeld(), !c.unpauses);  // under a kept pause the button sound is held
    EXPECT_EQ(engine->time().timeScale, c.unfreezes ? 1 : 0);
}

// PlayBtn and Level_1 both load index 1 but differ in sound and pause. Method names double as test
// names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(Buttons, NavigationButton,
                         ::testing::Values(NavCase{"MainMenu", 0, "LevelBtn", true, true},
                                           NavCase{"PlayBtn", 1, "PlayBtn", true, false},
                                           NavCase{"Level_1", 1, "LevelBtn", false, false},
                                           NavCase{"Level_2", 2, "LevelBtn", true, false},
                                           NavCase{"Level_3", 3, "LevelBtn", true, false},
                                           NavCase{"Level_4", 4, "LevelBtn", true, false},
                                           NavCase{"Level_5", 5, "LevelBtn", true, false}),
                         [](const auto& info) { return std::string(info.param.method); });

}  // namespace
}  // namespace pr::test
