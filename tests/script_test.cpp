// Input scripts: commands played into a running game frame by frame, their
// errors naming the line, and the program running one to its end.
#include "app/Script.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "support/UiScene.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

json playroom() {
    json count = {{{"target", "Canvas/Gem"}, {"component", "Probe"}, {"method", "Count"}, {"arg", 2}}};
    json scroll = {{"type", "ScrollRect"}, {"enabled", false}, {"content", "Canvas/List/Items"}};
    return canvas({
        obj("Gem", {{"rect", rectAt(-300, 0, 100, 100)},
                    {"components",
                     {{{"type", "Image"}, {"sprite", "emoji:💎"}}, {{"type", "Probe"}, {"label", "gem"}}}}}),
        obj("Btn", {{"rect", rectAt(300, 0, 200, 100)},
                    {"components", {image(), {{"type", "Button"}, {"onClick", count}}}}}),
        obj("Slot", {{"rect", rectAt(300, 300, 100, 100)}, {"components", {image()}}}),
        obj("List", {{"rect", rectAt(0, -300, 400, 100)},
                     {"components", {image(), scroll}},
                     {"children", {obj("Items", {{"rect", rectAt(0, 0, 800, 100)}})}}}),
    });
}

class TestHost : public ScriptHost {
public:
    explicit TestHost(Engine& e) : engine_(e) {}
    Engine& engine() override { return engine_; }
    bool screenshot(const std::string& file) override {
        shots.push_back(file);
        return file != "fail.png";
    }
    std::string resize(int w, int h) override {
        if (w > 4096) return "too wide";
        engine_.setWindowSize(w, h);
        return "";
    }
    std::vector<std::string> shots;

private:
    Engine& engine_;
};

class ScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        start({scene("s", json::array({playroom()}))});
        Probe::events.clear();
        host = std::make_unique<TestHost>(*engine);
    }
    /// Plays the script as a headless run does; returns the frames it took.
    int run(const std::string& text) {
        Script s = Script::parse("t.txt", text);
        played = 0;
        while (s.beforeFrame(*host)) {
            engine->frame(kFrame);
            s.afterFrame(kFrame);
            ++played;
        }
        EXPECT_TRUE(s.finished());
        return played;
    }
    Probe& gem() { return *find("Canvas/Gem").getComponent<Probe>(); }

    std::unique_ptr<TestHost> host;
    int played = 0;
};

TEST_F(ScriptTest, TapsAndDragsReachTheGameAtObjectCentres) {
    EXPECT_EQ(run("# taps by name and by path\n\ntap Btn\n  tap Canvas/Btn  \ndrag Gem to Slot\n"),
              2 + 2 + 10);
    EXPECT_EQ(gem().value, 4);
    std::vector<std::string> expected = {"Count:gem", "Count:gem", "down:gem"};
    expected.insert(expected.end(), 8, "drag:gem");
    expected.push_back("up:gem");
    EXPECT_EQ(Probe::events, expected);
    // From the gem's centre to the slot's, in pixels with y up.
    EXPECT_NEAR(gem().dragged.x, 600, 1e-3);
    EXPECT_NEAR(gem().dragged.y, 300, 1e-3);
}

TEST_F(ScriptTest, RawPointerEventsAndWindowSize) {
    // At 960 x 540 the button's centre is at pixel (630, 270).
    run("window 960 540\ndown 630 270\nmove 640 275\nup 640 275\ntap Btn\n");
    EXPECT_EQ(engine->windowWidth(), 960);
    EXPECT_EQ(engine->windowHeight(), 540);
    EXPECT_EQ(gem().value, 4);
}

struct FramesCase {
    const char* text;
    int frames;
};

class ScriptFramesTest : public ScriptTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(ScriptFramesTest, EachCommandTakesItsFrames) {
    EXPECT_EQ(run(GetParam().text), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Commands, ScriptFramesTest,
                         ::testing::Values(FramesCase{"wait 0.5", 30}, FramesCase{"wait 1\nwait 0.25", 75},
                                           FramesCase{"frames 3", 3},
                                           FramesCase{"down 1 1\nmove 2 2\nup 2 2", 3},
                                           FramesCase{"wait 0\nframes 0\nshot a.png\nwindow 800 600", 0},
                                           FramesCase{"", 0}));

TEST_F(ScriptTest, ShotAndDumpWriteTheCurrentState) {
    std::string dumpFile = assets.file("state.json");
    run("tap Btn\nshot a.png\ndump " + dumpFile);
    EXPECT_EQ(host->shots, std::vector<std::string>{"a.png"});
    json dump = json::parse(std::ifstream(dumpFile));
    auto component = [&](const std::string& path, const std::string& type) {
        for (const auto& o : dump["objects"])
            if (o["path"] == path)
                for (const auto& c : o["components"])
                    if (c["type"] == type) return c;
        ADD_FAILURE() << "no " << type << " on " << path;
        return json();
    };
    EXPECT_EQ(component("Canvas/Gem", "Image")["sprite"], "emoji:💎");
    EXPECT_EQ(component("Canvas/Btn", "Button")["interactable"], true);
    EXPECT_EQ(component("Canvas/Btn", "Button")["onClick"], json::array({"Probe.Count"}));
    EXPECT_EQ(component("Canvas/List", "ScrollRect")["enabled"], false);
    EXPECT_EQ(component("Canvas/Gem", "Probe")["value"], 2);
}

struct ErrorCase {
    const char* label;
    const char* text;
    const char* message;
};

class ScriptErrorTest : public ScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptErrorTest, NamesTheFileAndLine) {
    try {
        run(GetParam().text);
        FAIL() << "the script ran to its end";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ScriptErrorTest,
    ::testing::Values(
        ErrorCase{"unknownObject", "frames 2\n\ntap Gemm", "t.txt:3: no object named \"Gemm\""},
        ErrorCase{"unknownPath", "tap Gem\ntap Canvas/Nope", "t.txt:2: no object at path \"Canvas/Nope\""},
        ErrorCase{"unknownDragTarget", "drag Gem to Slott", "t.txt:1: no object named \"Slott\""},
        ErrorCase{"unknownCommand", "# note\njump 1 2", "t.txt:2: unknown command \"jump\""},
        ErrorCase{"badNumber", "down 10 abc", "t.txt:1: bad number \"abc\""},
        ErrorCase{"fractionOfFrames", "frames 1.5", "t.txt:1: frames needs a whole number of 0 or more"},
        ErrorCase{"missingNumber", "wait", "t.txt:1: expected: wait SECONDS"},
        ErrorCase{"dragWithoutTo", "drag Gem Slot", "t.txt:1: expected: drag NAME_OR_PATH to NAME_OR_PATH"},
        ErrorCase{"shotFails", "shot fail.png", "t.txt:1: cannot write the screenshot fail.png"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The program

struct ProgramRun {
    int status = -1;
    std::string output;
};

ProgramRun runProgram(const std::string& args) {
    fs::path program = fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom";
    ProgramRun r;
    FILE* p = popen((program.string() + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// PNG width and height from its header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

TEST(ScriptProgram, RunsHeadlessToTheScriptsEndOrStopsAtTheBadLine) {
    if (!fs::exists(fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"))
        GTEST_SKIP() << "the program is not built";
    TempDir dir;
    json grow = {{{"target", "Canvas/Card"}, {"component", "Image"}, {"method", "SetNativeSize"}}};
    json s =
        scene("s", json::array({canvas({
                       obj("Card", {{"rect", rectAt(-300, 0, 50, 50)},
                                    {"components", {{{"type", "Image"}, {"sprite", "pictures/card.svg"}}}}}),
                       obj("Grow", {{"rect", rectAt(300, 0, 200, 100)},
                                    {"components", {image(), {{"type", "Button"}, {"onClick", grow}}}}}),
                   })}));
    dir.write("scenes/s.json", s.dump());
    dir.write("project.json", json{{"scenes", {"scenes/s.json"}}}.dump());
    dir.write(
        "pictures/card.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect width="120" height="80" fill="#f80"/></svg>)");
    dir.write("good.txt", "tap Grow\nshot " + dir.file("shot.png") + "\n");
    dir.write("bad.txt", "frames 1\ntap Nope\n");
    std::string common =
        "--headless --window 640x360 --assets " + dir.path() + " --prefs " + dir.file("prefs");

    ProgramRun good =
        runProgram(common + " --script " + dir.file("good.txt") + " --dump " + dir.file("d.json"));
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(pngSize(dir.file("shot.png")), std::make_pair(640, 360));
    json dump = json::parse(std::ifstream(dir.file("d.json")));
    EXPECT_EQ(dump["frame"], 2);  // the tap's two frames, then the end of the script
    for (const auto& o : dump["objects"])
        if (o["path"] == "Canvas/Card") {
            // 120 x 80 canvas units at a third of a pixel each.
            EXPECT_NEAR(o["screenRect"][2].get<double>(), 40, 0.01);
            EXPECT_NEAR(o["screenRect"][3].get<double>(), 80.0 / 3, 0.01);
        }

    ProgramRun bad = runProgram(common + " --script " + dir.file("bad.txt"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find(dir.file("bad.txt") + ":2: no object named \"Nope\""), std::string::npos)
        << bad.output;
}

}  // namespace
}  // namespace pr::test
