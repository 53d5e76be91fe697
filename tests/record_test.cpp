// Recorded play (--record): a session's pointer input written as a script that
// replays it to the same state, in process frame by frame, and as the program
// does it from a real window under a virtual X server.
#include "app/Recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Dump.h"
#include "platform/input/PointerRouter.h"
#include "platform/ui/UiLayout.h"
#include "reactions/TriggerItems.h"
#include "support/ProgramTypes.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60.0;

/// Equal JSON, numbers within `eps` (a coalesced drag adds its steps in another order).
::testing::AssertionResult sameJson(const json& a, const json& b, const std::string& at = "", double eps = 1e-3) {
    if (a.is_number() && b.is_number()) {
        if (std::fabs(a.get<double>() - b.get<double>()) <= eps) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << a << " != " << b;
    }
    if (a.type() != b.type() || a.size() != b.size())
        return ::testing::AssertionFailure() << at << ": " << a.dump().substr(0, 200) << " != " << b.dump().substr(0, 200);
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << ": no key " << it.key();
            if (auto r = sameJson(it.value(), b[it.key()], at + "/" + it.key(), eps); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = sameJson(a[i], b[i], at + "/" + std::to_string(i), eps); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a << " != " << b;
}

/// The first play scene, played frame by frame as the frame loop does it: the
/// window's events pushed to the router and handed to the recorder, then a
/// frame of 1/60 s. The same session is then replayed from the recording.
class RecorderTest : public RealSceneTest {
protected:
    TempDir dir;
    std::optional<Recorder> recorder;

    /// Level_1, no frame played yet: the recording starts with the first.
    void startEngine() { open("Level_1", {.seed = 3}, 0); }
    /// One frame of the session, with these events read for it.
    void frame(std::vector<PointerInput> events = {}) {
        for (const auto& e : events) {
            engine->pointer().push(e);
            recorder->pointer(e);
        }
        recorder->windowSize(engine->windowWidth(), engine->windowHeight());
        engine->frame(kFrame);
        recorder->frameDone(kFrame);
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) frame();
    }
    /// A drag as a window may deliver it, not a finger's (Finger.h): its moves
    /// arrive `perFrame` at a time, the release with the last move.
    void drag(const std::string& from, const std::string& to, int moves, int perFrame) {
        Vec2 a = screenCentre(from), b = screenCentre(to);
        frame({{PointerAction::Down, a}});
        std::vector<PointerInput> batch;
        for (int i = 1; i <= moves; ++i) {
            batch.push_back({PointerAction::Move, a + (b - a) * (static_cast<float>(i) / moves)});
            if (static_cast<int>(batch.size()) == perFrame || i == moves) {
                if (i == moves) batch.push_back({PointerAction::Up, b});
                frame(batch);
                batch.clear();
            }
        }
    }
    json replay(const std::string& file) {
        startEngine();
        play(file);
        json state = dumpState(*engine);
        engine.reset();
        return state;
    }
};

TEST_F(RecorderTest, ARecordedSessionReplaysToTheSameStateInTheSameFrames) {
    std::string file = dir.file("session.txt");
    startEngine();
    recorder.emplace(file, 1, engine->windowWidth(), engine->windowHeight());
    idle(3);
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1", 12, 3);  // three moves a frame
    idle(1);
    Vec2 teddy = screenCentre("Canvas/Toys/Teddy");
    frame({{PointerAction::Down, teddy}, {PointerAction::Up, teddy}});  // a tap within one frame
    idle(4);
    frame({{PointerAction::Move, {5, 5}}});  // nothing pressed: the game does nothing with it
    engine->setWindowSize(1024, 768);
    idle(2);
    drag("Canvas/Toys/Duck", "Canvas/ToyBox/Target", 6, 1);
    frame({{PointerAction::Up, {300, 300}}});  // a stray release
    engine->setWindowSize(900, 900);
    // Laid out at once, as the program does on a resize, so the drag aims at where things now are.
    engine->layout().layoutTree(engine->tree());
    drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2", 8, 2);  // in the frame of the resize
    idle(40);
    recorder.reset();
    json played = dumpState(*engine);
    engine.reset();

    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find("--scene 1"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("window 900 900\ndown "), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("move 5 5"), std::string::npos) << "a move with nothing pressed was kept";
    json replayed = replay(file);
    // A sound's play position is a clock: the replay spreads a frame's several pointer
    // lines over frames of their own (and takes the time back from the next wait), so a
    // sound started by such a frame's drop runs a frame or two behind. What the mixer
    // has mixed goes by the wall clock. The state is compared without either.
    for (json* d : {&played, &replayed})
        for (json& e : (*d)["audio"]["registry"]) {
            e.erase("position");
            e.erase("mixedFrames");
        }
    EXPECT_TRUE(sameJson(played, replayed)) << text.str();
    EXPECT_EQ(played["frame"], replayed["frame"]);
    // The session did what it set out to: both gems in the door, which can now be pressed.
    for (const auto& o : played["objects"])
        if (o["path"] == "Canvas/Door") {
            EXPECT_TRUE(o["components"][1]["interactable"]);
        }
}

// --- The program in a real window, driven by the X server's own pointer. ---

fs::path program() { return fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom"; }

json readJson(const std::string& file) {
    std::ifstream in(file);
    if (!in) return json();
    return json::parse(in, nullptr, false);
}

/// What play leaves behind, without what only time changes (frame counts,
/// animation clocks): per object whether it is shown and where, the door's
/// button, the stored preferences and how often each sound was started.
json playState(const json& dump) {
    json out = {{"scene", dump["scene"]}, {"prefs", dump["prefs"]}, {"objects", json::array()},
                {"starts", json::array()}};
    for (const auto& o : dump["objects"]) {
        json r = json::array();
        for (const auto& v : o["screenRect"]) r.push_back(std::round(v.get<double>()));
        json entry = {{"path", o["path"]}, {"active", o["activeInHierarchy"]}, {"rect", r}};
        for (const auto& c : o["components"])
            if (c["type"] == "Button") entry["interactable"] = c["interactable"];
        out["objects"].push_back(entry);
    }
    for (const auto& s : dump["audio"]["registry"]) out["starts"].push_back({s["name"], s["starts"]});
    return out;
}

TEST(RecordProgramTest, AWindowedSessionReplaysHeadlessToTheSameState) {
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no xvfb-run or xdotool";
    // Real pointer input at real-time pace: a program under an emulator draws
    // too few frames a second to see a drag the way a person makes it.
    if (!std::string(PLAYROOM_EMULATOR).empty()) GTEST_SKIP() << "the program runs under an emulator";
    TempDir dir;
    std::string prog = program().string();
    std::string common = " --scene 1 --window 640x360 --seed 5 ";
    // A device whose first-run questions were answered, so the privacy text does not cover the scene.
    for (const char* p : {"p0", "p1", "p2"}) dir.write(std::string(p) + "/prefs.json", R"({"ConsentSet": 1, "Privacy": 1})");
    // Where the pictures and targets are at that size.
    std::string at = prog + " --headless --frames 1" + common + "--prefs " + dir.file("p0") + " --dump " +
                     dir.file("layout.json") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(at.c_str()), 0);
    json layout = readJson(dir.file("layout.json"));
    auto centre = [&](const std::string& path) {
        for (const auto& o : layout["objects"])
            if (o["path"] == path) {
                const auto& r = o["screenRect"];
                return std::to_string(static_cast<int>(r[0].get<double>() + r[2].get<double>() / 2)) + " " +
                       std::to_string(static_cast<int>(r[1].get<double>() + r[3].get<double>() / 2));
            }
        return std::string("0 0");
    };
    // The session waits on what the game wrote, never for a guessed time: the
    // recording's first lines (written once the scene is loaded and the frame
    // loop begins) before the first drag, and each drag's release in the
    // recording (flushed after the frame that took it) before the next. Only
    // the finger's own pace is in seconds. The deadline is a backstop.
    const std::string recording = dir.file("rec.txt");
    std::string awaitLines =
        "end=$(($(date +%s) + 90)); "
        "recorded() { [ -f '" + recording + "' ] && [ \"$(grep -c \"$1\" '" + recording + "')\" -ge \"$2\" ]; }; "
        "await() { until recorded \"$1\" \"$2\"; do "
        "[ \"$(date +%s)\" -lt $end ] || { echo \"the recording never held $2 of $1\"; kill -TERM $pid; exit 1; }; "
        "sleep 0.02; done; }; ";
    // A finger's drags, as X pointer events into the window: press, eight
    // moves, release; then the program is ended by a signal, as a person
    // closing it would.
    int drags = 0;  // the releases the recording holds after this drag
    auto drag = [&](const std::string& from, const std::string& to) {
        std::istringstream a(centre(from)), b(centre(to));
        int ax, ay, bx, by;
        a >> ax >> ay;
        b >> bx >> by;
        std::string s = "xdotool mousemove --window $w " + std::to_string(ax) + " " + std::to_string(ay) +
                        "; sleep 0.2; xdotool mousedown 1; sleep 0.1; ";
        for (int i = 1; i <= 8; ++i)
            s += "xdotool mousemove --window $w " + std::to_string(ax + (bx - ax) * i / 8) + " " +
                 std::to_string(ay + (by - ay) * i / 8) + "; sleep 0.05; ";
        return s + "xdotool mouseup 1; await '^up ' " + std::to_string(++drags) + "; ";
    };
    // The tests run with SDL's dummy video driver; this one needs the X server.
    std::string session =
        "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " + prog + common + "--prefs " + dir.file("p1") + " --record " +
        recording + " --dump " + dir.file("window.json") + " & pid=$!; " + awaitLines +
        "w=$(timeout 60 xdotool search --sync --onlyvisible --name '^playroom$' | head -1); " +
        "[ -n \"$w\" ] || { kill -TERM $pid; exit 1; }; await '^window ' 1; sleep 1.5; ";  // the curtain lifts
    session += drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");  // one after another: each counts its release
    session += drag("Canvas/Toys/Duck", "Canvas/ToyBox/Target");
    session += drag("Canvas/Toys/Ball", "Canvas/Toys/Teddy");
    session += "kill -TERM $pid; wait $pid";
    dir.write("session.sh", session + "\n");
    std::string cmd = "timeout 120 xvfb-run -a -s '-screen 0 800x600x24' sh " + dir.file("session.sh") +
                      " >" + dir.file("out.txt") + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(dir.file("out.txt")).rdbuf();
    std::stringstream rec;
    rec << std::ifstream(dir.file("rec.txt")).rdbuf();
    ASSERT_NE(rec.str().find("\ndown "), std::string::npos) << rec.str();
    EXPECT_NE(rec.str().find("\nwait "), std::string::npos) << rec.str();

    std::string replay = prog + " --headless" + common + "--prefs " + dir.file("p2") + " --script " +
                         dir.file("rec.txt") + " --dump " + dir.file("replay.json") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(replay.c_str()), 0);
    json window = readJson(dir.file("window.json")), replayed = readJson(dir.file("replay.json"));
    ASSERT_TRUE(window.is_object() && replayed.is_object());
    EXPECT_TRUE(sameJson(playState(window), playState(replayed), "", 1.0)) << rec.str();
    // The session itself did something: the first gem went into the door.
    for (const auto& o : window["objects"])
        if (o["path"] == "Canvas/Gems/Gem1" || o["path"] == "Canvas/front/Gem1") {
            EXPECT_FALSE(o["activeSelf"]);
        }
}

}  // namespace
}  // namespace pr::test
