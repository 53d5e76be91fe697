// The program as a whole: ending cleanly on a signal, with the dump written.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "support/Command.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

fs::path program() {
    return fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "playroom";
}

/// Whether the process has ended; it is left to be reaped by waitpid.
bool ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
}

/// Waits until `file` exists while the process `pid` runs on, for at most
/// `deadline`; false when the process ended first or the deadline passed.
bool waitForFile(const fs::path& file, pid_t pid, std::chrono::seconds deadline) {
    auto until = std::chrono::steady_clock::now() + deadline;
    while (!fs::exists(file)) {
        if (ended(pid) || std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The game is signalled once it is in its frame loop: its script's first
// command writes a dump from there, and the rest of the script would keep it
// playing for years. The signal ends the run and the exit dump is written.
TEST(ProgramTest, ASignalEndsTheRunCleanlyWithTheDumpWritten) {
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    TempDir dir;
    std::string dump = dir.file("dump.json"), ready = dir.file("ready.json");
    dir.write("play.txt", "dump " + ready + "\nwait 100000000\n");
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        fs::remove(dump);
        fs::remove(ready);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl(program().c_str(), "playroom", "--headless", "--prefs", dir.path().c_str(), "--script",
                  dir.file("play.txt").c_str(), "--dump", dump.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The deadline is only a backstop: under an emulator on a busy machine the start may take long.
        bool inLoop = waitForFile(ready, pid, std::chrono::seconds(120)) && !ended(pid);
        kill(pid, inLoop ? sig : SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(inLoop) << "the game did not reach its frame loop, or ended before the signal";
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed the program";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(dump);
        ASSERT_TRUE(in) << "no dump after signal " << sig;
        auto j = nlohmann::json::parse(in);
        EXPECT_EQ(j["scene"], "MainMenu");
        EXPECT_EQ(j["audio"]["registry"].size(), 37u);
        EXPECT_TRUE(j["audio"]["registry"][0]["playing"]);
        EXPECT_TRUE(j["audio"]["registry"][0]["ignoreListenerPause"]);
    }
}

using Outcome = CommandResult;
Outcome run(const std::string& command) {
    return runCommand(command);
}

std::string inQuotes(const fs::path& p) {
    return "'" + p.string() + "'";
}

// `make install` with DESTDIR and a prefix, then the tree moved elsewhere and
// started from a third folder: it finds its assets from its own place, plays
// a scene with every sound, and ships neither SVG sources nor WAVs.
TEST(ProgramTest, AnInstalledTreeRunsAfterBeingMoved) {
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    TempDir dir;
    fs::path stage = fs::path(dir.path()) / "stage", moved = fs::path(dir.path()) / "moved";
    Outcome install = run("DESTDIR=" + inQuotes(stage) + " cmake --install " +
                          inQuotes(program().parent_path()) + " --prefix /opt/playroom");
    ASSERT_EQ(install.status, 0) << install.output;
    ASSERT_TRUE(fs::exists(stage / "opt/playroom/bin/playroom")) << install.output;
    fs::rename(stage / "opt/playroom", moved);
    int sounds = 0;
    for (const auto& f : fs::recursive_directory_iterator(moved)) {
        EXPECT_NE(f.path().extension(), ".svg") << f.path();
        EXPECT_NE(f.path().extension(), ".wav") << f.path();
        sounds += f.path().extension() == ".ogg";
    }
    EXPECT_EQ(sounds, 37);
    fs::create_directories(fs::path(dir.path()) / "elsewhere");
    std::string dump = dir.file("dump.json");
    Outcome game =
        run("cd " + inQuotes(fs::path(dir.path()) / "elsewhere") + " && " + std::string(PLAYROOM_EMULATOR) +
            " " + inQuotes(moved / "bin/playroom") + " --headless --scene 1 --frames 30 --prefs " +
            inQuotes(dir.file("prefs")) + " --dump " + inQuotes(dump));
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_EQ(game.output.find("ERROR"), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("cannot be loaded"), std::string::npos) << game.output;
    EXPECT_EQ(game.output.find("could not be loaded"), std::string::npos) << game.output;
    auto j = nlohmann::json::parse(std::ifstream(dump));
    EXPECT_EQ(j["scene"], "Level_1");
    EXPECT_TRUE(j["audio"]["registry"][0]["playing"]);
}

// Without a display the game does not run unseen: it says why on stderr and
// ends with a failure, whether SDL is told to use X or left to choose.
TEST(ProgramTest, ARunWithNoDisplaySaysSoAndFails) {
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    TempDir dir;
    for (const char* driver : {"SDL_VIDEODRIVER=x11", "-u SDL_VIDEODRIVER"}) {
        SCOPED_TRACE(driver);
        std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + driver +
                          " SDL_AUDIODRIVER=dummy " + inQuotes(program()) + " --frames 5 --prefs " +
                          inQuotes(dir.path()) + " >/dev/null";  // only stderr is read
        Outcome r = run("(" + cmd + ")");
        EXPECT_NE(r.status, 0) << r.output;
        EXPECT_NE(r.output.find("no usable display"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    }
}

// What the libraries say while the game looks for a sound device or a display
// (ALSA prints about ten lines on a machine without a sound card, Wayland's
// client one about XDG_RUNTIME_DIR) stays out of the terminal and goes to the
// log file; the player reads one line of the game's own. A device name no
// machine has makes ALSA fail the same way everywhere.
struct ChatterCase {
    const char* name;
    const char* env;      // before the program (and its X server)
    bool window;          // under a virtual X server
    int status;
    const char* line;     // the terminal's one line starts so
    const char* library;  // what the log file keeps of the library's words
};

void PrintTo(const ChatterCase& c, std::ostream* os) { *os << c.name; }

class LibraryChatter : public ::testing::TestWithParam<ChatterCase> {};

TEST_P(LibraryChatter, IsKeptInTheLogAndThePlayerReadsOneLine) {
    const ChatterCase& c = GetParam();
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    if (c.window && std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    TempDir dir;
    dir.write("prefs.json", R"({"ConsentSet": 1, "Privacy": 1})");
    std::string log = dir.file("run.log");
    Outcome r = run(std::string("(ASAN_OPTIONS=detect_leaks=0 ") + c.env + " " +
                    (c.window ? "xvfb-run -a -s '-screen 0 800x600x24' " : "") + inQuotes(program()) +
                    " --scene 1 --frames 5 --window 640x360 --prefs " + inQuotes(dir.path()) + " --log " + inQuotes(log) +
                    " >/dev/null)");  // only stderr is read: the libraries and the game's error lines write there,
                                      // its other lines (the ad service's package name, an ad asked for) to stdout

    EXPECT_EQ(r.status, c.status) << r.output;
    std::istringstream terminal(r.output);
    std::vector<std::string> lines;
    for (std::string line; std::getline(terminal, line);)
        if (!line.empty()) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
    std::ifstream in(log);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find(c.library), std::string::npos) << kept;
    EXPECT_NE(kept.find(std::string("ERROR: ") + c.line), std::string::npos) << kept;
}

INSTANTIATE_TEST_SUITE_P(
    Machines, LibraryChatter,
    ::testing::Values(ChatterCase{"NoSoundCard", "SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=alsa AUDIODEV=playroom-no-such-pcm",
                                  true, 0, "No sound device: the game plays silently", "audio: ALSA lib"},
                      ChatterCase{"NoWaylandSession", "env -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy",
                                  false, 1, "no usable display", "video: error: XDG_RUNTIME_DIR"}),
    [](const auto& info) { return std::string(info.param.name); });

// In a real window (under a virtual X server): a script drags a picture and
// takes a screenshot, and the picture is drawn where the finger left it.
TEST(ProgramTest, AWindowedRunDrawsThePictureWhereTheFingerLeftIt) {
    if (!fs::exists(program())) GTEST_SKIP() << "the program is not built";
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    TempDir dir;
    dir.write("prefs.json", R"({"ConsentSet": 1, "Privacy": 1})");  // first-run questions answered before
    // The scene's loading curtain lifts first (about a second).
    dir.write("drag.txt", "wait 1.5\ndrag Duck to Canvas/Gems\nwait 0.3\nshot " + dir.file("shot.png") +
                              "\ndump " + dir.file("dump.json") + "\n");
    // Under the sanitizer build, the X server's client libraries (D-Bus, GL) keep
    // memory to the end of the process; those are not the game's leaks.
    std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x600x24' " +
                      program().string() + " --scene 1 --window 640x360" + " --prefs " + dir.path() +
                      " --script " + dir.file("drag.txt") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto j = nlohmann::json::parse(std::ifstream(dir.file("dump.json")));
    for (const auto& o : j["objects"]) {
        if (o["name"] != "Duck") continue;
        // Canvas/Gems fills the window: its centre is the window's centre.
        EXPECT_NEAR(o["screenRect"][0].get<double>() + o["screenRect"][2].get<double>() / 2, 320, 1.0);
        EXPECT_NEAR(o["screenRect"][1].get<double>() + o["screenRect"][3].get<double>() / 2, 180, 1.0);
    }
    SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 360);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) { return static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    // The duck's green head sits above the centre; the wallpaper there is a pale peach.
    int greenish = 0;
    for (int y = 150; y < 190; ++y)
        for (int x = 300; x < 340; ++x) {
            Uint8* p = pixel(x, y);
            greenish += p[1] > p[0] + 30;
        }
    EXPECT_GT(greenish, 10);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace pr::test
