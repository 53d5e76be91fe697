// The rate prompt: its own conditions and file, its panel, and the store page
// a rating opens.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/rate/RatePopup.h"
#include "platform/scene/Registry.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Times in these tests are whole seconds, so a day is 86400 and kDay - 1 is the last second before
// it.
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1'800'000'000;

class RateTest : public EngineTest {
protected:
    // The clock lambda captures this and reads the field on each call, so changing it moves the
    // prompt's time without a relaunch.
    int64_t now = kStart;
    std::vector<bool> presented;

    void SetUp() override {
        EngineTest::SetUp();
        launch();
    }
    /// A run of the game on this device, at the test's clock.
    void launch() {
        // The old engine goes before the new one starts, so what a test sees after launch() has to
        // come from the preference folder, not from memory.
        engine.reset();
        // The panel starts inactive, so shown() turns true only once something has opened it.
        json panel = obj("Prompt", {{"active", false}});
        json face = obj("Face", {{"components", {{{"type", "RatePromptPanel"}, {"panel", "Prompt"}}}}});
        start({scene("Menu", {panel, face})});
        rate().setClock([this] { return now; });
        frames(1);
    }
    RatePopup& rate() { return RatePopup::instance(); }
    bool shown() { return find("Prompt").activeSelf(); }
    void events(int n) {
        for (int i = 0; i < n; ++i) rate().CustomEvent();
    }
};

TEST_F(RateTest, ThePromptWaitsForThreeEventsAndADay) {
    struct Case {
        int events;
        int64_t age;
        bool due;
    };
    // Each limit is tested alone: two events fail even after two days, and three events fail at
    // 86399 s but pass at 86400 s.
    for (Case c : {Case{2, 2 * kDay, false}, Case{3, kDay - 1, false}, Case{3, kDay, true}, Case{9, 30 * kDay, true}}) {
        // Rewriting the file before launch() gives each case zero events and a first start at
        // kStart, whatever the case before it left behind.
        prefs.write("rate.json", R"({"firstStart": )" + std::to_string(kStart) +
                                     R"(, "events": 0, "lastShown": 0, "answered": false})");
        now = kStart;
        launch();
        events(c.events);
        now = kStart + c.age;
        bool reported = false;
        rate().ShowIfDue([&](bool s) { reported = s; });
        EXPECT_EQ(shown(), c.due) << c.events << " events, " << c.age << " s";
        EXPECT_EQ(reported, c.due);
        EXPECT_EQ(rate().showing(), c.due);
    }
}

TEST_F(RateTest, LaterAsksAgainAfterAWeekAndNeverEndsTheAsking) {
    events(3);
    now += kDay;
    rate().ShowIfDue();
    ASSERT_TRUE(shown());
    rate().answer(RatePopup::Answer::Later);
    EXPECT_FALSE(shown());
    // One second short of a week after Later the prompt stays closed; the single second added
    // below completes the week.
    now += 7 * kDay - 1;
    rate().ShowIfDue();
    EXPECT_FALSE(shown());
    now += 1;
    launch();  // across runs too
    rate().ShowIfDue();
    ASSERT_TRUE(shown());
    rate().answer(RatePopup::Answer::Never);
    // Both conditions are far exceeded here, so only the stored Never can be keeping the prompt
    // closed.
    now += 100 * kDay;
    launch();
    events(10);
    rate().ShowIfDue();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(engine->device().openedUrls().empty());
}

TEST_F(RateTest, ARatingOpensTheStorePageOnceAndIsTheLastPrompt) {
    events(3);
    now += kDay;
    rate().ShowIfDue();
    rate().answer(RatePopup::Answer::Rated);
    rate().answer(RatePopup::Answer::Rated);  // a second tap on a closed prompt does nothing
    ASSERT_EQ(engine->device().openedUrls().size(), 1u);
    EXPECT_EQ(engine->device().openedUrls()[0], "https://play.google.com/store/apps/details?id=com.playroom.kids");
    now += 30 * kDay;
    rate().ShowIfDue();
    EXPECT_FALSE(shown());
}

TEST_F(RateTest, ItsStateLivesInItsOwnFileNotAmongTheGamesPreferences) {
    events(4);
    EXPECT_TRUE(engine->prefs().values().empty());
    launch();
    EXPECT_EQ(rate().state().events, 4);
    EXPECT_EQ(rate().state().firstStart, kStart);
    std::ifstream f(prefs.file("rate.json"));
    EXPECT_TRUE(f.good());
}

TEST_F(RateTest, ADamagedFileIsSetAsideAndTheCountStartsOver) {
    // The last text is valid JSON but lacks two of the keys, and its 5 events are dropped like the
    // rest.
    for (const char* bad : {"{not json", R"({"events": "three"})", "[]", R"({"firstStart": 1, "events": 5})"}) {
        prefs.write("rate.json", bad);
        launch();
        EXPECT_EQ(rate().state().events, 0) << bad;
        rate().CustomEvent();
        EXPECT_EQ(rate().state().firstStart, now) << bad;
        EXPECT_EQ(errors().size(), 1u) << bad;
        std::ifstream aside(prefs.file("rate.json.corrupt"));
        EXPECT_TRUE(aside.good()) << bad;
        // Clearing the set-aside names lets the next case find its own copy under the plain name.
        std::filesystem::remove_all(prefs.file("rate.json.corrupt"));
        for (int i = 1; i < 5; ++i) std::filesystem::remove(prefs.file("rate.json.corrupt." + std::to_string(i)));
        Log::clearCaptured();
    }
}

TEST_F(RateTest, WithoutAPanelInTheSceneThePromptNeverShows) {
    // launch() always adds a panel, so this scene is built by hand and needs the clock set again.
    engine.reset();
    start({scene("Menu", json::array())});
    rate().setClock([this] { return now; });
    events(3);
    now += kDay;
    // Starting from true proves that the callback ran and passed false.
    bool reported = true;
    rate().ShowIfDue([&](bool s) { reported = s; });
    EXPECT_FALSE(reported);
    EXPECT_FALSE(rate().showing());
}

}  // namespace
}  // namespace pr::test
