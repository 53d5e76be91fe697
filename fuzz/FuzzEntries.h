#pragma once
// The file readers that the fuzz targets drive, as plain functions: the fuzz
// programs call them from libFuzzer, and a normal test replays the inputs
// kept from fuzzing through the same functions without libFuzzer.
//
// Each function reads one input as the game reads that kind of file. It
// returns whether the input was accepted, or the error that refused it; a
// refusal must be a clean one (the reader's own error type, naming the
// file). Anything else that escapes (another exception, a crash, a
// sanitizer report) is a fault of the reader.
#include <string>
#include <string_view>
#include <vector>

namespace pr::fuzz {

struct Outcome {
    bool accepted = false;
    /// The error message of a refused input; empty when accepted.
    std::string error;
    /// What a clean error of this reader starts with (the file it names).
    std::string errorPrefix;
};

/// A scene file (assets/scenes/*.json), read by the scene loader from disk.
Outcome readScene(std::string_view data);
/// A scene file played: loaded as the running scene at build index 1 (after
/// the real menu, which brings the sound registry), then a few frames with a
/// press, a drag and a tap in them.
Outcome playScene(std::string_view data);
/// The project file (assets/project.json).
Outcome readProject(std::string_view data);
/// A prefab file (assets/prefabs/*.json), used by a scene that names it.
Outcome readPrefab(std::string_view data);
/// The text of the preference file (prefs.json).
Outcome readPrefs(std::string_view data);
/// An input script (--script FILE).
Outcome readScript(std::string_view data);
/// The rate prompt's file (rate.json), read as the game starts; a damaged
/// one is refused with its error line, which names the file.
Outcome readRate(std::string_view data);

struct Target {
    const char* name;  // also the folder of its kept inputs
    Outcome (*read)(std::string_view data);
};

/// Every target, by name: scene, play, project, prefab, prefs, script, rate.
const std::vector<Target>& targets();
const Target* findTarget(std::string_view name);

}  // namespace pr::fuzz
