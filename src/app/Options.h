#pragma once
// The program's command line.
#include <optional>
#include <string>

namespace pr {

struct Options {
    bool headless = false;
    bool noGate = false;             // the grown-up gate lets everything through
    int scene = 0;
    std::optional<long> frames;      // stop after this many frames
    std::optional<double> seconds;   // stop after this much game time (real time in a window)
    std::string dumpFile;
    std::string logFile;
    std::string prefsDir;
    std::string assetsDir;
    std::string scriptFile;
    std::string recordFile;  // the pointer input of the session, written as a script
    unsigned long long seed = 0;
    int width = 1280, height = 720;  // the window, or the canvas of a headless run
    std::string adSettings;          // the simulated ad SDK's key=value settings (over PLAYROOM_ADS)
};

/// Reads argv; on a bad command line writes the problem and the usage to
/// stderr and returns nothing.
std::optional<Options> parseOptions(int argc, char** argv);
const char* usageText();

}  // namespace pr
