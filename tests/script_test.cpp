// Input scripts: commands played into a running game frame by frame, their
// errors naming the line, and the program running one to its end.
#include "app/Script.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/Command.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "support/UiScene.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

// One played frame is a sixtieth of a second, so the frame counts expected below follow from
// seconds times 60: "wait 0.5" is 30 frames and "wait 1" is 60.
constexpr double kFrame = 1.0 / 60.0;

// The positions are offsets from the canvas centre with y up, and the tests do arithmetic on them:
// the gem at (-300, 0) and the slot at (300, 300) make a drag of (600, 300). A click on Btn calls
// Count on the gem's Probe with 2, so the gem's value rises by 2 for each tap. Moving an object or
// changing that argument changes the numbers expected in several tests.
json playroom() {
    json count = {{{"target", "Canvas/Gem"}, {"component", "Probe"}, {"method", "Count"}, {"arg", 2}}};
    // The scroll component is switched off on purpose, because the dump test needs one component
    // whose enabled field reads false.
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

// Gives a script what it asks of its surroundings while keeping the results in the test's hands:
// screenshots are only noted by name, and both failure paths can be provoked from the script's own
// text. It holds a reference to the engine, so it must be built anew whenever the fixture replaces
// the engine.
class TestHost : public ScriptHost {
public:
    explicit TestHost(Engine& e) : engine_(e) {}
    Engine& engine() override { return engine_; }
    // The name is noted before the result is decided, so a refused shot is listed too. Returning
    // false is what the script turns into its "cannot write the screenshot" error, and "fail.png"
    // is the name that provokes it.
    bool screenshot(const std::string& file) override {
        shots.push_back(file);
        return file != "fail.png";
    }
    // An empty return means the size was taken; other text is the reason for refusing, which the
    // script puts after file and line. "window 5000 720" therefore ends as "t.txt:1: too wide",
    // with the engine's size left as it was.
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
    // The order matters. The scene is started first, then the events are cleared so that nothing
    // recorded during the start counts as a result, and the host comes last because it needs the
    // engine that start() made. A test may call this again after dropping its engine to get a
    // fresh game.
    void SetUp() override {
        EngineTest::SetUp();
        start({scene("s", json::array({playroom()}))});
        Probe::events.clear();
        host = std::make_unique<TestHost>(*engine);
    }
    /// Plays the script as a headless run does; returns the frames it took.
    int run(const std::string& text) {
        // The name "t.txt" exists only for the error messages, which begin with it. The count is
        // reset here and kept in a member, so that a test can still read it after the call, even
        // once a new engine has been started.
        Script s = Script::parse("t.txt", text);
        played = 0;
        // Commands are applied before the engine's frame so that the frame sees their input, and
        // the script is then told the same step the engine was given. When beforeFrame returns
        // false no frame is played, which is why a script made only of commands that take no time
        // counts 0. A ScriptError leaves the loop from here and skips the finished check.
        while (s.beforeFrame(*host)) {
            engine->frame(kFrame);
            s.afterFrame(kFrame);
            ++played;
        }
        EXPECT_TRUE(s.finished());
        return played;
    }
    // Looks the gem up in the current scene on each call, so the result is right after a restart
    // too. A reference kept from before the engine was replaced would dangle.
    Probe& gem() { return *find("Canvas/Gem").getComponent<Probe>(); }

    std::unique_ptr<TestHost> host;
    int played = 0;
};

TEST_F(ScriptTest, TapsAndDragsReachTheGameAtObjectCentres) {
    // Each tap takes two frames, one to press and one to release, and the drag takes ten, giving
    // 14. The note line, the blank line and the spaces around the second tap cost nothing.
    EXPECT_EQ(run("# taps by name and by path\n\ntap Btn\n  tap Canvas/Btn  \ndrag Gem to Slot\n"),
              2 + 2 + 10);
    // Two clicks of 2 each; the drag on the gem itself must not add to the count.
    EXPECT_EQ(gem().value, 4);
    // The drag's ten frames show as ten events: one down, eight drags and one up. The two counts
    // stand first because the taps come before the drag in the script.
    std::vector<std::string> expected = {"Count:gem", "Count:gem", "down:gem"};
    expected.insert(expected.end(), 8, "drag:gem");
    expected.push_back("up:gem");
    EXPECT_EQ(Probe::events, expected);
    // From the gem's centre to the slot's, in pixels with y up.
    EXPECT_NEAR(gem().dragged.x, 600, 1e-3);
    EXPECT_NEAR(gem().dragged.y, 300, 1e-3);
}

// At half of 1920 x 1080 the button's offset of 300 canvas units is 150 pixels, so its centre lies
// at 480 + 150 = 630. The move by (10, 5) stays inside the button, which is then 100 x 50 pixels,
// so the release still counts as a click. Together with the tap that makes 2 + 2 = 4, and the tap
// also shows that object centres follow the new window size.
TEST_F(ScriptTest, RawPointerEventsAndWindowSize) {
    // At 960 x 540 the button's centre is at pixel (630, 270).
    run("window 960 540\ndown 630 270\nmove 640 275\nup 640 275\ntap Btn\n");
    EXPECT_EQ(engine->windowWidth(), 960);
    EXPECT_EQ(engine->windowHeight(), 540);
    EXPECT_EQ(gem().value, 4);
}

// A script and the number of frames it must take from its first command to its end.
struct FramesCase {
    const char* text;
    int frames;
};

class ScriptFramesTest : public ScriptTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(ScriptFramesTest, EachCommandTakesItsFrames) {
    EXPECT_EQ(run(GetParam().text), GetParam().frames);
}

// The waits add up without losing a frame between commands: 60 + 15 = 75. Each raw pointer command
// takes one frame. Zero waits, screenshots and window changes take none, and neither does an empty
// script, so a run may end before a single frame has been played.
INSTANTIATE_TEST_SUITE_P(Commands, ScriptFramesTest,
                         ::testing::Values(FramesCase{"wait 0.5", 30}, FramesCase{"wait 1\nwait 0.25", 75},
                                           FramesCase{"frames 3", 3},
                                           FramesCase{"down 1 1\nmove 2 2\nup 2 2", 3},
                                           FramesCase{"wait 0\nframes 0\nshot a.png\nwindow 800 600", 0},
                                           FramesCase{"", 0}));

// A test's finger (Finger.h) and a script's pointer commands make one gesture:
// as many frames, the same pointer events in the same order, the same path.
struct FingerCase {
    const char* label;
    const char* script;  // at 1920 x 1080 the button's centre is at pixel (1260, 540)
    // A plain function pointer, so the lambdas in the case list may not capture; whatever a
    // gesture needs has to come through the finger.
    void (*gesture)(Finger&);
    int frames;
};
// GoogleTest finds this by the argument's namespace and prints the label in its reports, where it
// would otherwise show the struct's raw bytes.
void PrintTo(const FingerCase& c, std::ostream* os) { *os << c.label; }

class FingerAsScript : public ScriptTest, public ::testing::WithParamInterface<FingerCase> {
protected:
    /// What the game saw: frames played, the gem's handler calls in order, where its drag went.
    std::string seen(int frames) {
        // Flattens all that is compared into one string, so a mismatch shows both sequences whole.
        // The events are shared by all probes and cleared in SetUp, so this has to be read before
        // the next start.
        std::string s = std::to_string(frames) + " frames:";
        for (const auto& e : Probe::events) s += " " + e;
        return s + " dragged " + std::to_string(gem().dragged.x) + "," + std::to_string(gem().dragged.y);
    }
};

TEST_P(FingerAsScript, PlaysTheScriptsGestureFrameForFrame) {
    const FingerCase& c = GetParam();
    // The inner run finishes before the events and the gem are read, and the result is a copy, so
    // it outlives the engine dropped on the next line.
    std::string byScript = seen(run(c.script));
    // The second gesture has to start from the same state as the first. Dropping the engine and
    // running SetUp again gives a new scene, an empty event list and a host bound to the new
    // engine.
    engine.reset();
    SetUp();
    // The engine counts frames from its own start, so the gesture's length is the difference
    // between two readings.
    long before = engine->time().frameCount;
    Finger f = finger();
    c.gesture(f);
    EXPECT_EQ(seen(static_cast<int>(engine->time().frameCount - before)), byScript);
    // The finger does not touch this counter, so it still holds the script's frames. Checking it
    // against a fixed number catches the case where script and finger agree with each other on a
    // wrong length.
    EXPECT_EQ(played, c.frames);
}

// The finger's options map onto whole script commands. Held for 30 frames equals a down, 29
// further frames and an up on the next one, 31 in all; four frames after a tap make 2 + 4 = 6.
INSTANTIATE_TEST_SUITE_P(
    Gestures, FingerAsScript,
    ::testing::Values(FingerCase{"tap", "tap Btn", [](Finger& f) { f.tap("Canvas/Btn"); }, 2},
                      FingerCase{"drag", "drag Gem to Slot", [](Finger& f) { f.drag("Canvas/Gem", "Canvas/Slot"); }, 10},
                      FingerCase{"held", "down 1260 540\nframes 29\nup 1260 540",
                                 [](Finger& f) { f.tap("Canvas/Btn", {.held = 30}); }, 31},
                      FingerCase{"settled", "tap Btn\nframes 4", [](Finger& f) { f.tap("Canvas/Btn", {.after = 4}); }, 6},
                      FingerCase{"moves", "down 660 540\nmove 760 540\nmove 860 540",
                                 [](Finger& f) {
                                     // The gem's centre is at pixel 960 - 300 = 660. Two even
                                     // steps to 860 pass through 760, which are exactly the two
                                     // moves written in the script. Neither side lets go, so the
                                     // gesture ends with the finger down.
                                     f.down(f.centre("Canvas/Gem"));
                                     f.moveAlong(f.centre("Canvas/Gem"), {860, 540}, 2);
                                 },
                                 3}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScriptTest, ShotAndDumpWriteTheCurrentState) {
    // The dump goes to the test's own asset folder under a full path, so the path built here can
    // be used both in the script text and for reading the file back.
    std::string dumpFile = assets.file("state.json");
    run("tap Btn\nshot a.png\ndump " + dumpFile);
    EXPECT_EQ(host->shots, std::vector<std::string>{"a.png"});
    json dump = json::parse(std::ifstream(dumpFile));
    // Finds a component in the dump by object path and type. If there is none the test is marked
    // as failed and a null value is returned, on which the lookups that follow give null too and
    // fail their comparison without stopping the test.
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
    // The dump names a click handler as component and method; the target path and the argument are
    // not part of the entry.
    EXPECT_EQ(component("Canvas/Btn", "Button")["onClick"], json::array({"Probe.Count"}));
    EXPECT_EQ(component("Canvas/List", "ScrollRect")["enabled"], false);
    // The dump comes after the tap in the script, so it already shows the single click's 2.
    EXPECT_EQ(component("Canvas/Gem", "Probe")["value"], 2);
}

// A faulty script and the complete message it must give, compared to the last character.
struct ErrorCase {
    const char* label;
    const char* text;
    const char* message;
};

class ScriptErrorTest : public ScriptTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptErrorTest, NamesTheFileAndLine) {
    // The error is thrown in the middle of the run, out of the frame loop. If nothing is thrown,
    // FAIL ends the test with the reason, as there would be no message left to compare.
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
        ErrorCase{"shotFails", "shot fail.png", "t.txt:1: cannot write the screenshot fail.png"},
        ErrorCase{"windowBeyondInt", "window 4294967312 720",
                  "t.txt:1: window needs whole pixel sizes from 16 to 2147483647"},
        ErrorCase{"windowTheHostRefuses", "window 5000 720", "t.txt:1: too wide"},
        ErrorCase{"pointerBeyondFloat", "down 1e300 10",
                  "t.txt:1: down needs X and Y within 10000000 pixels of the window"}),
    [](const auto& info) { return std::string(info.param.label); });

// A binary file or a runaway line played as a script: the error line shows
// the word escaped and cut, never raw bytes or megabytes.
TEST_F(ScriptTest, WordsInErrorLinesAreEscapedAndCut) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A long word is shown by its first 60 characters and its full length in bytes. The second
    // text is given with its length of 10: escape, "[2J", 0xff, 0x01, "go", a quote and a
    // backslash. Unprintable bytes come out as \x and two digits, and the quote and backslash get
    // a backslash, so the end of the quoted word stays clear.
    const Case cases[] = {
        {std::string(10'000'000, 'x'),
         "t.txt:1: unknown command \"" + std::string(60, 'x') + "... (10000000 bytes)\""},
        {std::string("\x1b[2J\xff\x01go\"\\", 10),
         "t.txt:1: unknown command \"\\x1b[2J\\xff\\x01go\\\"\\\\\""},
        {"tap " + std::string(1000, 'G'),
         "t.txt:1: no object named \"" + std::string(60, 'G') + "... (1000 bytes)\""},
    };
    for (const Case& c : cases) {
        try {
            run(c.text);
            // A non-fatal failure, so the remaining cases are still tried.
            ADD_FAILURE() << "the script ran to its end";
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// ---- The program

using ProgramRun = CommandResult;

ProgramRun runProgram(const std::string& args) {
    // The program is expected beside the generated assets folder, one level up. The arguments are
    // one command-line string, which is why a case can pass an empty value by writing two single
    // quotes. After 120 s the run is told to stop, and 5 s later it is killed if it has not.
    fs::path program = fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom";
    // A run that never ends (an option read as "forever") fails as status 124 instead of hanging the test.
    return runCommand("timeout -k 5 120 " + program.string() + " " + args);
}

/// PNG width and height from its header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: an 8-byte signature, the first chunk's
    // length and type of 4 bytes each, then width at 16 and height at 20. A shorter file makes the
    // read fail, and the result is then {0, 0}.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores its numbers with the highest byte first. The bytes 00 00 02 80 give 2 * 256 + 128
    // = 640.
    auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
}

TEST(ScriptProgram, RunsHeadlessToTheScriptsEndOrStopsAtTheBadLine) {
    // The test library can be built without the program, so a missing binary skips the test and is
    // not counted as a failure.
    if (!fs::exists(fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"))
        GTEST_SKIP() << "the program is not built";
    TempDir dir;
    // The button's click sets the card to its picture's own size, from 50 x 50 to 120 x 80. The
    // size in the dump therefore proves that the tap arrived and that the picture was loaded.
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
    // 640 x 360 is a third of 1920 x 1080, which gives the factor used for the card's size below.
    // The preferences go into the temporary folder so that the run neither reads nor changes
    // others.
    std::string common =
        "--headless --window 640x360 --assets " + dir.path() + " --prefs " + dir.file("prefs");

    // The dump is asked for on the command line here, not by the script, so it shows the state in
    // which the program ended.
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

    // The first line of the bad script is valid and plays, so the failure happens during the run.
    // The status must be 1, and the message names the script by the path it was given with.
    ProgramRun bad = runProgram(common + " --script " + dir.file("bad.txt"));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.output.find(dir.file("bad.txt") + ":2: no object named \"Nope\""), std::string::npos)
        << bad.output;
}

// ---- Faults of the whole program, each with its small reproducer

/// The real asset `name` with `edit` applied, written into the override folder
/// `into`; a string value "@@" in it becomes `raw` (JSON no library writes).
void overrideAsset(const TempDir& dir, const std::string& into, const std::string& name,
                   const std::function<void(json&)>& edit, const std::string& raw = "") {
    // The edit works on parsed JSON, but the raw text is put in only after the document has been
    // written out again, because a JSON value could not hold something like 1e400.
    json j = json::parse(std::ifstream(std::string(PLAYROOM_SOURCE_ASSETS) + "/" + name));
    edit(j);
    std::string text = j.dump();
    // The four characters replaced include the quotes, so "localZ":"@@" becomes "localZ":1e400, a
    // bare number. Just the first mark is replaced, and a document without one is written as
    // edited.
    if (size_t at = text.find("\"@@\""); at != std::string::npos) text.replace(at, 4, raw);
    dir.write(into + "/" + name, text);
}

struct ProgramCase {
    const char* label;
    std::string args;  // after "--headless --prefs DIR"; "@" stands for the test's folder
    int status;
    std::string says;       // a line the output holds
    std::string neverSays;  // and one it must not hold
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.label; }

/// The bytes of a sound the build made.
std::string builtSound(const std::string& file) {
    // Read in binary so that the bytes stay as they are. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(std::string(PLAYROOM_GENERATED_ASSETS) + "/sounds/" + file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// One folder of broken inputs is built for the whole suite and then used by one program run per
// case. The plain TEST_F tests further down use it too; they have no parameter, so they must not
// call GetParam.
class ProgramFaults : public ::testing::TestWithParam<ProgramCase> {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        // Returns an edit that puts the object first in the scene, which is why the expected
        // messages name /objects/0. The object is captured by value, as the edit runs after this
        // call has returned.
        auto addObject = [](json object) {
            return [object](json& s) { s["objects"].insert(s["objects"].begin(), object); };
        };
        // 1e400 is valid JSON text but larger than the largest double, about 1.8e308, so the
        // number itself has to be refused with its place in the document.
        overrideAsset(*dir, "number", "scenes/Level_1.json",
                      addObject({{"name", "Huge"}, {"rect", {{"localZ", "@@"}}}}), "1e400");
        overrideAsset(*dir, "deep", "scenes/Level_1.json", addObject("@@"), nestedChildren(10000));
        overrideAsset(
            *dir, "project", "project.json",
            [](json& p) {
                p["referenceResolution"] = {1920, "@@"};
            },
            "1e400");
        overrideAsset(*dir, "picture", "scenes/Level_1.json", [](json& s) {
            // Works on the scene's text because the first picture path may sit anywhere in it. The
            // replacement runs from "pictures/" to the closing quote, so one whole path is
            // exchanged and the result is still valid JSON.
            std::string text = s.dump();
            size_t at = text.find("pictures/");
            text.replace(at, text.find('"', at) - at, "pictures/nowhere.svg");
            s = json::parse(text);
        });
        dir->write("sound/sounds/Click.ogg", "RIFF, and then nothing a mixer could play");
        // A device whose first-run questions (consent, privacy text) were answered before.
        dir->write("prefs/prefs.json", R"({"ConsentSet": 1, "Privacy": 1})");
        dir->write("play.txt", "tap Play\nframes 5\n");
        dir->write("shot.txt", "shot " + dir->file("shot.png") + "\n");
        dir->write("window.txt", "frames 1\nwindow 30000 30000\nshot " + dir->file("shot.png") + "\n");
        dir->write("huge-token.txt", std::string(10'000'000, 'x') + "\n");
        std::string garbage;
        // 37 is odd, so i * 37 + 11 modulo 256 takes each byte value exactly once, beginning 11,
        // 48, 85. The file therefore holds zero, newline and all bytes above 0x7f.
        for (int i = 0; i < 256; ++i) garbage += static_cast<char>((i * 37 + 11) & 0xff);
        dir->write("garbage.txt", garbage);
        // A scene that never ends.
        dir->write("endless/scenes/Level_1.json", "");
        // Writing the empty file first creates the folders on the way. It has to go again before
        // the link is made, because a link cannot be created under a name that is taken.
        fs::remove(dir->file("endless/scenes/Level_1.json"));
        fs::create_symlink("/dev/zero", dir->file("endless/scenes/Level_1.json"));
        // The music and a loop of the music room, each cut in half.
        for (const char* sound : {"Music.ogg", "Guitar.ogg"}) {
            std::string bytes = builtSound(sound);
            dir->write(std::string("cut/sounds/") + sound, bytes.substr(0, bytes.size() / 2));
        }
        // Sounds damaged past their headers, which only the decoding workers
        // find out: the sanitizer build's leak checker watches the workers'
        // error text as they end.
        for (const char* sound : {"Click.ogg", "drop.ogg"}) {
            std::string bytes = builtSound(sound);
            // Keeps the first 200 bytes and the last Ogg page, found by its "OggS" mark, with 3000
            // bytes of junk between. Since the last page is there, the stream does not look cut
            // short, and the damage shows only when the sound is decoded.
            dir->write(std::string("damaged/sounds/") + sound,
                       bytes.substr(0, 200) + std::string(3000, '\x5a') + bytes.substr(bytes.rfind("OggS")));
        }
        // A game of one empty scene, whose dump fits in a write buffer.
        dir->write("tiny/project.json", R"({"scenes": ["scenes/s.json"]})");
        dir->write("tiny/scenes/s.json", R"({"name": "s", "objects": []})");
        dir->write("full-shot.txt", "frames 1\nshot /dev/full\n");
        // /dev/full can be opened, but writing to it fails for lack of space. With a dump small
        // enough to stay in the buffer, that failure appears only when the buffer is flushed or
        // the file closed, so checking the writes alone would miss it.
        dir->write("full-dump.txt", "frames 1\ndump /dev/full\n");
    }
    static void TearDownTestSuite() { delete dir; }
    static TempDir* dir;
};

TempDir* ProgramFaults::dir = nullptr;

std::string withFolder(std::string text, const std::string& folder) {
    // Searches from the beginning after each replacement until no mark is left. The folder's path
    // must not contain "@" itself, or the loop would not end.
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
    return text;
}

TEST_P(ProgramFaults, EndWithAClearLineAndNeverACrash) {
    if (!fs::exists(fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"))
        GTEST_SKIP() << "the program is not built";
    const ProgramCase& c = GetParam();
    // The preferences folder is shared by the cases of the suite, with the first-run questions
    // already answered. The case's own arguments come last.
    ProgramRun r =
        runProgram("--headless --prefs " + dir->file("prefs") + " " + withFolder(c.args, dir->path()));
    EXPECT_EQ(r.status, c.status) << r.output.substr(0, 2000);
    EXPECT_NE(r.output.find(withFolder(c.says, dir->path())), std::string::npos) << r.output.substr(0, 2000);
    if (!c.neverSays.empty()) {
        EXPECT_EQ(r.output.find(withFolder(c.neverSays, dir->path())), std::string::npos)
            << r.output.substr(0, 2000);
    }
    // However large or binary the input was, the output must stay short and printable. Only
    // newline and the characters from 0x20 to 0x7e pass, which also excludes the escape character
    // and every byte of a multi-byte character.
    EXPECT_LT(r.output.size(), 2000u);
    for (char ch : r.output) EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f)) << "a raw byte " << int(ch);
}

// The status tells the kinds apart: 2 for a bad option, 1 for a run that could not start or
// finish, and 0 when the fault is reported and the game goes on. The same broken scene gives 1 as
// the start scene but 0 when the Play button loads it. 4294967297 is 2^32 + 1 and would become
// scene 1 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Reproducers, ProgramFaults,
    ::testing::Values(
        ProgramCase{"numberBeyondDoubleAtStart", "--scene 1 --assets @/number --frames 1", 1,
                    "/scenes/Level_1.json: at /objects/0/rect/localZ: the number 1e400 is out of range", ""},
        ProgramCase{"numberBeyondDoubleWhenPlayLoadsIt", "--assets @/number --script @/play.txt", 0,
                    "/scenes/Level_1.json: at /objects/0/rect/localZ: the number 1e400 is out of range", ""},
        ProgramCase{"numberBeyondDoubleInTheProject", "--assets @/project --frames 1", 1,
                    "@/project/project.json: at /referenceResolution/1: the number 1e400 is out of range",
                    ""},
        ProgramCase{"tenThousandLevelsOfChildren", "--scene 1 --assets @/deep --frames 1", 1,
                    ": nested deeper than 1000 levels", ""},
        ProgramCase{"canvasTooLargeToDraw", "--window 30000x30000 --script @/shot.txt", 1,
                    "a 30000x30000 window is larger than the renderer draws (at most 16384x16384)", ""},
        ProgramCase{"windowCommandTooLargeToDraw", "--script @/window.txt", 1,
                    "@/window.txt:2: a 30000x30000 window is larger than the renderer draws", ""},
        ProgramCase{"sceneBeyondInt", "--scene 4294967297 --frames 1", 2, "playroom: bad --scene", ""},
        ProgramCase{"framesBeyondLong", "--frames 99999999999999999999", 2, "playroom: bad --frames", ""},
        ProgramCase{"secondsBeyondDouble", "--seconds 1e400", 2, "playroom: bad --seconds", ""},
        ProgramCase{"seedBelowZero", "--seed -1", 2, "playroom: bad --seed", ""},
        ProgramCase{"adSettingOutOfRange", "--ads fill=0.5,close=9", 2,
                    "playroom: bad ads setting close (0 to 5 s)", ""},
        ProgramCase{"adSettingUnknown", "--ads colour=red", 2, "playroom: unknown ads setting \"colour\"",
                    ""},
        ProgramCase{"windowBeyondInt", "--window 4294967312x720", 2, "playroom: bad --window", ""},
        ProgramCase{"unknownOptionAlone", "--bogus", 2, "playroom: unknown option --bogus", "needs a value"},
        ProgramCase{"assetsFolderMissing", "--assets @/nowhere --frames 1", 2,
                    "playroom: --assets @/nowhere is not a folder", ""},
        ProgramCase{"scriptOfRawBytes", "--script @/garbage.txt", 1, "@/garbage.txt:1: unknown command \"\\x",
                    ""},
        ProgramCase{"tenMegabyteToken", "--script @/huge-token.txt", 1, "... (10000000 bytes)", ""},
        ProgramCase{"endlessSceneFile", "--scene 1 --assets @/endless --frames 1", 1,
                    "@/endless/scenes/Level_1.json: the file is larger than 16 MiB, not read", ""},
        ProgramCase{"endlessSceneFileWhenPlayLoadsIt", "--assets @/endless --script @/play.txt", 0,
                    "@/endless/scenes/Level_1.json: the file is larger than 16 MiB, not read", ""},
        ProgramCase{"endlessScript", "--script /dev/zero", 1, "/dev/zero: the script is larger than 64 MiB, not read",
                    ""},
        ProgramCase{"emptyScriptName", "--script ''", 2, "playroom: --script needs a value, not an empty one", ""},
        ProgramCase{"emptyDumpName", "--frames 1 --dump ''", 2, "playroom: --dump needs a value, not an empty one",
                    ""},
        ProgramCase{"emptyLogName", "--frames 1 --log ''", 2, "playroom: --log needs a value, not an empty one", ""},
        ProgramCase{"emptyRecordName", "--frames 1 --record ''", 2,
                    "playroom: --record needs a value, not an empty one", ""},
        ProgramCase{"adSettingInHex", "--frames 1 --ads fill=0x1", 2,
                    "playroom: bad ads setting fill (a number from 0 to 1)", ""},
        ProgramCase{"secondsWithAnExponent", "--seconds 1e1", 2, "playroom: bad --seconds", ""},
        ProgramCase{"shotOnAFullDisk", "--script @/full-shot.txt", 1,
                    "@/full-shot.txt:2: cannot write the screenshot /dev/full", ""},
        ProgramCase{"dumpCommandOnAFullDisk", "--assets @/tiny --script @/full-dump.txt", 1,
                    "@/full-dump.txt:2: cannot write the dump /dev/full", ""},
        ProgramCase{"dumpAtExitOnAFullDisk", "--assets @/tiny --frames 1 --dump /dev/full", 1,
                    "cannot write the dump to /dev/full", ""},
        ProgramCase{"logOnAFullDisk", "--frames 1 --log /dev/full", 1,
                    "playroom: cannot write the log file /dev/full: No space left on device\n", ""},
        ProgramCase{"recordingOnAFullDisk", "--frames 1 --record /dev/full", 1,
                    "/dev/full: cannot write the recording (No space left on device)", ""},
        ProgramCase{"musicCutShort", "--scene 5 --assets @/cut --frames 5", 0,
                    "the sound \"sounds/Music.ogg\" cannot be loaded (the Ogg stream is cut short: its last page is "
                    "missing); it plays as silence",
                    ""},
        ProgramCase{"loopCutShort", "--scene 5 --assets @/cut --frames 5", 0,
                    "the sound \"sounds/Guitar.ogg\" cannot be loaded (the Ogg stream is cut short: its last page is "
                    "missing); it plays as silence",
                    ""},
        ProgramCase{"oggsDamagedPastTheirHeaders", "--scene 1 --assets @/damaged --frames 60", 0, "", "ERROR"},
        ProgramCase{"missingPicture", "--scene 1 --assets @/picture --script @/shot.txt", 0,
                    "Sprite \"pictures/nowhere.svg\" could not be loaded: no such file in the assets\n",
                    "@/picture/pictures"}),
    [](const auto& info) { return std::string(info.param.label); });

// A fresh install's first run of the real game: the question is answered by
// script, the menu's rate request is counted 4 s in, and the dump says so.
TEST_F(ProgramFaults, TheDumpShowsTheRatePromptsCountedRequests) {
    if (!fs::exists(fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"))
        GTEST_SKIP() << "the program is not built";
    TempDir fresh;
    // The question is tapped on the third frame, after the scene has settled. Then 4.5 s are
    // played, enough to pass the request's four seconds.
    fresh.write("rate.txt", "frames 2\ntap Canvas/Consent/Question/Decline\nwait 4.5\n");
    std::string dump = fresh.file("d.json");
    // A preferences folder of its own makes this a first run; the suite's shared one has the
    // questions answered already.
    ProgramRun r = runProgram("--headless --prefs " + fresh.file("prefs") + " --script " +
                              fresh.file("rate.txt") + " --dump " + dump);
    EXPECT_EQ(r.status, 0) << r.output;
    json d = json::parse(std::ifstream(dump));
    EXPECT_EQ(d["rate"]["countedEvents"], 1);
    EXPECT_EQ(d["rate"]["showing"], false);  // not a day since the first start
    EXPECT_EQ(d["prefs"]["ConsentSet"], 0);
}

// A damaged sound of the real registry: every scene still starts and plays,
// with one error line for the sound.
TEST_F(ProgramFaults, ADamagedSoundLeavesEverySceneStarting) {
    if (!fs::exists(fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"))
        GTEST_SKIP() << "the program is not built";
    // The order of the scenes matters. The menu does not count as a play scene, so scene 1 is the
    // first counted entry and asks for an ad, 2 does not, 3 does, 4 does not, 5 does. Starting
    // elsewhere or on other preferences would shift which runs are expected to ask.
    for (int sceneIndex = 0; sceneIndex <= 5; ++sceneIndex) {
        SCOPED_TRACE("scene " + std::to_string(sceneIndex));
        std::string dump = dir->file("sound-dump.json");
        ProgramRun r =
            runProgram("--headless --prefs " + dir->file("prefs") + " --assets " + dir->file("sound") +
                       " --scene " + std::to_string(sceneIndex) + " --frames 30 --dump " + dump);
        EXPECT_EQ(r.status, 0) << r.output;
        // The ad service (every scene places it) says its package name at scene
        // start; a play scene's curtain asks for an interstitial at every other
        // entry of the installation (these runs share one); nothing else is logged.
        bool asks = sceneIndex % 2 == 1;
        // Two lines are expected in every run, the package name and the damaged sound, and a third
        // where an ad is asked for. Counting newlines catches an extra message that the searches
        // below would not.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), asks ? 3 : 2) << r.output;
        EXPECT_NE(r.output.find("Package Name IS :com.playroom.kids\n"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("ADD On\n") != std::string::npos, asks) << r.output;
        // The message is checked by its beginning and its end, leaving the loader's own reason in
        // the brackets open.
        EXPECT_NE(
            r.output.find("/components/0/sounds/1/clip: the sound \"sounds/Click.ogg\" cannot be loaded ("),
            std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("); it plays as silence\n"), std::string::npos) << r.output;
        json d = json::parse(std::ifstream(dump));
        EXPECT_EQ(d["buildIndex"], sceneIndex);
        // The damaged sound keeps its place in the registry, so the count does not drop.
        EXPECT_EQ(d["audio"]["registry"].size(), 37u);
        EXPECT_TRUE(d["audio"]["registry"][0]["playing"]);  // the music still plays
    }
}

}  // namespace
}  // namespace pr::test
