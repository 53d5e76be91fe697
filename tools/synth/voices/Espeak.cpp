#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Resample.h"
#include "core/Wav.h"
#include "voices/Speech.h"

extern char** environ;

namespace pr::synth {
namespace {

namespace fs = std::filesystem;

/// The whole environment espeak-ng runs in, the same on every machine.
///
/// espeak-ng opens an audio connection even when it writes a file. Left to
/// itself, the audio library looks for a server through the user's home and
/// runtime folders, and where its runtime folder does not exist yet (the
/// first run on a machine, or in a fresh home) it makes one with a name drawn
/// from the C library's rand(): the very generator espeak-ng's breath noise
/// draws from, so the breathy voices came out different on that run. Naming
/// a server that does not exist keeps the library off that path, and a home
/// of its own keeps out the user's voice data and audio settings.
std::vector<std::string> speechEnvironment(const fs::path& scratch) {
    std::vector<std::string> env{
        "HOME=" + (scratch / "home").string(),
        "PULSE_SERVER=unix:" + (scratch / "no-server").string(),
        "LC_ALL=C.UTF-8",
    };
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    return env;
}

/// Runs a program with the given arguments and environment; true if it
/// exited with status 0.
bool run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool speakWithEspeak(const std::string& espeak, const VoiceLine& line, const std::string& scratchDir, Signal& out) {
    // A scratch folder for each line, as the lines are spoken in parallel.
    std::error_code error;
    const fs::path scratch = fs::absolute(fs::path(scratchDir) / (std::string(".speech-") + line.name), error);
    const fs::path spoken = scratch / "speech.wav";
    if (!error) fs::create_directories(scratch / "home", error);
    WavData wav;
    const bool ok = !error &&
                    run({espeak, "-w", spoken.string(), "-v", line.espeakVoice, "-p", std::to_string(line.espeakPitch), "-s",
                         std::to_string(line.espeakSpeed), line.words},
                        speechEnvironment(scratch)) &&
                    readWav(spoken.string(), wav) && !wav.samples.empty();
    fs::remove_all(scratch, error);
    if (!ok) return false;
    out = resampleTo44100(wav.samples, wav.sampleRate);
    return true;
}

}  // namespace pr::synth
