// The next scene's file, parsed on a worker while the scene before is shown:
// the switch builds from the parsed trees, a switch before the parse is
// through waits for it, a broken file fails as it would unparsed, and a file
// is parsed anew for every visit.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/scene/GameObject.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Project.h"
#include "platform/scene/ReadAhead.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

class ScenePrefetch : public EngineTest {
protected:
    json room(const std::string& name, const std::string& prop) {
        return scene(name, json::array({obj("Floor", {{"children", json::array({obj(prop)})}}),
                                        json{{"prefab", "prefabs/Lamp.json"}}}));
    }
    void SetUp() override {
        EngineTest::SetUp();
        assets.write("prefabs/Lamp.json", obj("Lamp", {{"children", json::array({obj("Bulb")})}}).dump());
    }
    SceneManager& scenes() { return engine->scenes(); }
    ReadAhead& ahead() { return engine->readAhead(); }
    /// Waits (a bounded number of short sleeps) for the parse of `index`.
    bool parsed(int index) {
        for (int i = 0; i < 2000 && !ahead().parsed(index); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ahead().parsed(index) != nullptr;
    }
    bool has(const std::string& path) { return engine->tree().findPath(path) != nullptr; }
};

TEST_F(ScenePrefetch, EveryLoadParsesTheNextSceneAndItsPrefabsAhead) {
    start({room("menu", "Rug"), room("play", "Ball"), room("last", "Kite")});
    EXPECT_EQ(ahead().parsed(2), nullptr);  // only the next one
    ASSERT_TRUE(parsed(1));
    const ParsedSceneFiles& files = *ahead().parsed(1);
    ASSERT_NE(files.scene, nullptr);
    EXPECT_EQ((*files.scene)["name"], "play");
    ASSERT_EQ(files.prefabs.size(), 1u);
    EXPECT_NE(files.prefab(assets.file("prefabs/Lamp.json")), nullptr);

    scenes().loadScene(1);
    frames(1);
    EXPECT_TRUE(parsed(2));
    scenes().loadScene(2);
    frames(1);
    EXPECT_EQ(ahead().parsed(3), nullptr);  // past the end of the build list
    EXPECT_TRUE(has("Floor/Kite"));
}

// The project may say which scene each one reads ahead: the menu its Play
// scene, a play scene the menu its Home button leads to.
TEST_F(ScenePrefetch, TheProjectNamesTheSceneEachOneReadsAhead) {
    start({room("menu", "Rug"), room("play", "Ball"), room("last", "Kite")}, {{"scenesAhead", {1, 0, 0}}});
    EXPECT_EQ(engine->project().sceneAhead(0), 1);
    EXPECT_EQ(engine->project().sceneAhead(2), 0);
    EXPECT_EQ(engine->project().sceneAhead(3), -1);  // past the end of the build list
    ASSERT_TRUE(parsed(1));
    scenes().loadScene(2);
    frames(1);
    EXPECT_TRUE(parsed(0));
    EXPECT_EQ(ahead().parsed(1), nullptr);
    // The way back builds from the parsed tree: the menu's file may go.
    fs::remove(assets.file("scenes/s0.json"));
    scenes().loadScene(0);
    frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "menu");
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

// Whoever makes the scene read ahead ready (the renderer, the sound registry)
// hears the news instead of watching for it: a switch, a reload of the same
// scene too; the files of the scene read ahead parsed, once, in a frame after
// the parse is through; another scene read ahead, and nothing when it is the
// one read ahead already. An ended subscription hears nothing more.
TEST_F(ScenePrefetch, ListenersHearEverySwitchAndEachParseOnce) {
    using News = ReadAhead::News;
    start({room("menu", "Rug"), room("play", "Ball"), room("last", "Kite")});
    std::vector<News> heard;
    ReadAhead::Subscription news = ahead().listen([&](News n) { heard.push_back(n); });
    scenes().loadScene(0);
    frames(1);
    ASSERT_TRUE(parsed(1));
    frames(3);
    EXPECT_EQ(heard, (std::vector<News>{News::Switched, News::Parsed}));

    ahead().read(2);
    ahead().read(2);
    EXPECT_EQ(heard.size(), 3u);
    ASSERT_TRUE(parsed(2));
    frames(3);
    EXPECT_EQ(heard, (std::vector<News>{News::Switched, News::Parsed, News::Changed, News::Parsed}));

    news.end();
    scenes().loadScene(1);
    frames(1);
    EXPECT_EQ(heard.size(), 4u);
}

struct AheadListCase {
    const char* name;
    json list;                 // null: the key left out
    std::vector<int> ahead;    // what the project reads, or
    const char* error;         // the problem named
};

class AheadList : public ::testing::TestWithParam<AheadListCase> {};

TEST_P(AheadList, IsReadOrRefusedWithItsPlace) {
    const AheadListCase& c = GetParam();
    TempDir dir;
    json project = {{"scenes", {"scenes/a.json", "scenes/b.json", "scenes/c.json"}}};
    if (!c.list.is_null()) project["scenesAhead"] = c.list;
    dir.write("project.json", project.dump());
    if (!*c.error) {
        Project p = Project::load(dir.file("project.json"));
        EXPECT_EQ(p.scenesAhead, c.ahead);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p.sceneAhead(i), c.ahead[i]);
        EXPECT_EQ(p.sceneAhead(-1), -1);
        return;
    }
    try {
        Project::load(dir.file("project.json"));
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Project, AheadList,
    ::testing::Values(
        AheadListCase{"leftOutTheNextInTheBuildList", nullptr, {1, 2, -1}, ""},
        AheadListCase{"given", {1, 0, -1}, {1, 0, -1}, ""},
        AheadListCase{"tooShort", {1, 0}, {}, "at /scenesAhead: expected one build index (or -1) for each scene"},
        AheadListCase{"notAList", 1, {}, "at /scenesAhead: expected one build index"},
        AheadListCase{"pastTheEnd", {1, 0, 3}, {}, "at /scenesAhead/2: expected a build index of the list, or -1"},
        AheadListCase{"belowNone", {1, -2, 0}, {}, "at /scenesAhead/1: expected a build index"},
        AheadListCase{"aName", {1, "menu", 0}, {}, "at /scenesAhead/1: expected a build index"},
        AheadListCase{"aFraction", {1, 0.5, 0}, {}, "at /scenesAhead/1: expected a build index"}),
    [](const auto& info) { return std::string(info.param.name); });

// Once parsed, the switch reads no file: the parsed trees are what it builds.
TEST_F(ScenePrefetch, TheSwitchBuildsFromTheParsedTreesWithoutReadingTheFiles) {
    start({room("menu", "Rug"), room("play", "Ball")});
    ASSERT_TRUE(parsed(1));
    fs::remove(assets.file("scenes/s1.json"));
    fs::remove(assets.file("prefabs/Lamp.json"));
    scenes().loadScene(1);
    frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "play");
    EXPECT_TRUE(has("Floor/Ball"));
    EXPECT_TRUE(has("Lamp/Bulb"));
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

// However far the parse has got when the switch comes (not started, under
// way, through), the scene that starts is the same.
TEST_F(ScenePrefetch, ASwitchBeforeTheParseIsThroughWaitsForIt) {
    start({room("menu", "Rug"), room("play", "Ball"), room("last", "Kite")});
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        scenes().loadScene(1);  // at once: the menu's load has only just asked for the parse
        frames(1);
        EXPECT_EQ(scenes().activeSceneName(), "play");
        EXPECT_TRUE(has("Floor/Ball"));
        EXPECT_TRUE(has("Lamp/Bulb"));
        scenes().loadScene(0);
        frames(1);
        EXPECT_EQ(scenes().activeSceneName(), "menu");
    }
    ahead().read(2);  // asked for one scene, switched to another
    scenes().loadScene(1);
    frames(1);
    EXPECT_TRUE(has("Floor/Ball"));
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(ScenePrefetch, AFileChangedBetweenVisitsIsReadAnew) {
    start({room("menu", "Rug"), room("play", "Ball")});
    scenes().loadScene(1);
    frames(1);
    assets.write("scenes/s1.json", room("play", "Drum").dump());
    scenes().loadScene(0);  // asks for the play scene's file again
    frames(1);
    scenes().loadScene(1);
    frames(1);
    EXPECT_TRUE(has("Floor/Drum"));
    EXPECT_FALSE(has("Floor/Ball"));
}

// A file that cannot be parsed gives the loader's own error, word for word,
// and the running scene stays.
struct BrokenCase {
    const char* name;
    const char* file;
    const char* text;
};

class BrokenAhead : public ScenePrefetch, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAhead, FailsAsTheFileWouldUnparsed) {
    const BrokenCase& c = GetParam();
    start({scene("menu", json::array({obj("Rug")})), room("play", "Ball")});
    assets.write(c.file, c.text);
    std::string unparsed;  // the loader's words, reading the files itself
    try {
        engine->loader().loadFile(engine->assets().resolve("scenes/s1.json"));
    } catch (const LoadError& e) {
        unparsed = e.what();
    }
    ASSERT_FALSE(unparsed.empty());
    scenes().loadScene(0);  // the menu again: the play scene's files are parsed anew, broken now
    frames(1);
    ASSERT_TRUE(parsed(1));
    Log::clearCaptured();
    scenes().loadScene(1);
    frames(1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], unparsed);
    EXPECT_EQ(scenes().activeSceneName(), "menu");
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenAhead,
                         ::testing::Values(BrokenCase{"scene", "scenes/s1.json", "{\"name\": \"play\", \"objects\": [}"},
                                           BrokenCase{"prefab", "prefabs/Lamp.json", "{\"name\": "}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pr::test
