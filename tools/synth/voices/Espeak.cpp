#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/Resample.h"
#include "core/Wav.h"
#include "voices/Speech.h"

namespace pr::synth {
namespace {

/// Single-quotes an argument for the shell.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

bool speakWithEspeak(const std::string& espeak, const VoiceLine& line, const std::string& scratchDir, Signal& out) {
    const std::string scratch = (std::filesystem::path(scratchDir) / (std::string(".speech-") + line.name + ".wav")).string();
    const std::string command = quoted(espeak) + " -w " + quoted(scratch) + " -v " + quoted(line.espeakVoice) + " -p " +
                                std::to_string(line.espeakPitch) + " -s " + std::to_string(line.espeakSpeed) + " " + quoted(line.words);
    const int status = std::system(command.c_str());
    WavData wav;
    const bool ok = status == 0 && readWav(scratch, wav) && !wav.samples.empty();
    std::error_code ignored;
    std::filesystem::remove(scratch, ignored);
    if (!ok) return false;
    out = resampleTo44100(wav.samples, wav.sampleRate);
    return true;
}

}  // namespace pr::synth
