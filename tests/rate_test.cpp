// The rate prompt: its own conditions and file, its panel, and the store page
// a rating opens.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/rate/RateFile.h"
#include "platform/rate/RatePopup.h"
#include "platform/rate/RateRules.h"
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
        engine.reset();
        json panel = obj("Prompt", {{"active", false}});
        json face = obj("Face", {{"components", {{{"type", "RatePromptPanel"}, {"panel", "Prompt"}}}}});
        start({scene("Menu", {panel, face})});
        rate().setClock([this] { return now; });
        frames(1);
    }
    RatePopup& rate() { return engine->rate(); }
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

// Stored numbers are checked for range as they are read: a time before the
// epoch or past the year 9999, or a count below zero or beyond an int32, is a
// damaged file, and the due check never subtracts such a time (UBSan would stop
// the sanitizer build at the overflow).
TEST_F(RateTest, NumbersOutOfRangeAreADamagedFile) {
    struct Case {
        const char* label;
        std::string firstStart, events, lastShown;
    };
    const std::string start = std::to_string(kStart);
    const Case cases[] = {
        {"firstStart at INT64_MIN", "-9223372036854775808", "5", "0"},
        {"lastShown at INT64_MIN", start, "5", "-9223372036854775808"},
        {"firstStart at INT64_MAX", "9223372036854775807", "5", "0"},
        {"lastShown beyond INT64_MAX", start, "5", "18446744073709551615"},
        {"firstStart before the epoch", "-1", "5", "0"},
        {"lastShown past the year 9999", start, "5", "253402300800"},
        {"events below zero", start, "-1", "0"},
        {"events beyond an int32", start, "2147483648", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        prefs.write("rate.json", R"({"firstStart": )" + c.firstStart + R"(, "events": )" + c.events +
                                     R"(, "lastShown": )" + c.lastShown + R"(, "answered": false})");
        launch();
        EXPECT_EQ(rate().state().events, 0);
        EXPECT_EQ(rate().state().firstStart, 0);
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(prefs.file("rate.json") + " is damaged, set aside as " +
                                   prefs.file("rate.json.corrupt") + "; starting over"),
                  std::string::npos)
            << errors()[0];
        events(1);
        EXPECT_EQ(rate().state().firstStart, kStart) << "the first start counts from now";
        std::filesystem::remove(prefs.file("rate.json.corrupt"));
        Log::clearCaptured();
    }
    // The largest values in range still load and are not due (shown in 9999).
    prefs.write("rate.json", R"({"firstStart": 0, "events": 2147483647, "lastShown": 253402300799, "answered": false})");
    launch();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(rate().state().events, INT32_MAX);
    rate().ShowIfDue();
    EXPECT_FALSE(shown());
}

TEST(RateRulesTest, TheDueCheckNeverOverflows) {
    RateRules rules;
    RateState s;
    s.events = 3;
    s.firstStart = INT64_MIN;
    EXPECT_TRUE(rateDue(s, rules, INT64_MAX));
    s.firstStart = INT64_MAX;
    EXPECT_FALSE(rateDue(s, rules, INT64_MIN));
    s.firstStart = 0;
    s.lastShown = INT64_MIN;
    EXPECT_TRUE(rateDue(s, rules, INT64_MAX));
    s.lastShown = INT64_MAX;
    EXPECT_FALSE(rateDue(s, rules, INT64_MIN + 1));
}

// A file larger than any the prompt writes is refused unread and set aside,
// with one line naming the file and the limit; one just below the limit loads.
TEST_F(RateTest, AFileBeyondTheSizeLimitIsSetAsideUnread) {
    const std::string body = R"({"firstStart": 1800000000, "events": 2, "lastShown": 0, "answered": false})";
    const size_t limit = size_t(1) << 20;
    prefs.write("rate.json", body + std::string(limit - body.size(), ' '));
    launch();
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(rate().state().events, 2);

    prefs.write("rate.json", body + std::string(limit + 1 - body.size(), ' '));
    launch();
    EXPECT_EQ(rate().state().events, 0);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "Rate prompt: " + prefs.file("rate.json") + " is larger than 1 MiB, set aside as " +
                               prefs.file("rate.json.corrupt") + "; starting over");
    EXPECT_EQ(std::filesystem::file_size(prefs.file("rate.json.corrupt")), limit + 1);
}

// A damaged file that cannot be set aside (every set-aside name is taken)
// says so, and does not claim a name it did not get.
TEST_F(RateTest, ADamagedFileThatCannotBeSetAsideSaysSo) {
    prefs.write("rate.json.corrupt", "older");
    for (int n = 1; n < 100; ++n) prefs.write("rate.json.corrupt." + std::to_string(n), "older");
    prefs.write("rate.json", "{not json");
    launch();
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(prefs.file("rate.json") + " is damaged; cannot set it aside (no free name"),
              std::string::npos)
        << errors()[0];
    EXPECT_EQ(errors()[0].find("set aside as"), std::string::npos) << errors()[0];
    EXPECT_EQ(errors()[0].substr(errors()[0].size() - 15), "; starting over");
}

// Writes into a folder that refuses them fail alike: one error line for the
// first, none for the next, one ordinary line once writing works again.
TEST_F(RateTest, FailingWritesSayItOnceAndAgainWhenTheyWork) {
    const std::string folder = prefs.file("blocked");
    prefs.write("blocked", "a plain file, so no folder can be made below it");
    RateFile file(folder + "/inner");
    Log::clearCaptured();
    RateState s;
    for (int i = 1; i <= 3; ++i) {
        s.events = i;
        file.save(s);
    }
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Rate prompt: cannot write " + folder + "/inner/rate.json"), std::string::npos);
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder + "/inner");
    file.save(s);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(Log::lines(LogLevel::Info), std::vector<std::string>{"Rate prompt: " + folder + "/inner/rate.json is written again"});
    EXPECT_EQ(RateFile(folder + "/inner").state().events, 3);
    file.save(s);
    EXPECT_EQ(Log::lines(LogLevel::Info).size(), 1u);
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
