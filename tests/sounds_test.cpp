// The generated sounds, read back through SDL as the game reads them: every
// name is there in the game's format, loops join without a jump, nothing
// clips, one-shots start and end in silence, voices sit where they should,
// and the tool writes the same bytes on every run, the stored ones. The game
// plays the Ogg Vorbis files encoded from them: decoded by the mixer they are
// as long as the WAVs to the frame, and the loops still join at the seam.
//
// The tool itself is at PLAYROOM_GENERATED_ASSETS/../bin/playroom-synth;
// PLAYROOM_SYNTH_COMMAND, when set, is run in its place (a cross build runs
// its target's tool under the emulator that way). The stored checksums are
// in tools/synth/checksums.txt.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Kind { Music, InstrumentLoop, LoopingEffect, Effect, HighVoice, LowVoice };

struct Expected {
    const char* name;
    Kind kind;
};

const Expected kSounds[] = {
    {"Music", Kind::Music},
    {"Guitar", Kind::InstrumentLoop},
    {"Piano", Kind::InstrumentLoop},
    {"Sittar", Kind::InstrumentLoop},
    {"Tabla", Kind::InstrumentLoop},
    {"Trable", Kind::InstrumentLoop},
    {"Trumpet", Kind::InstrumentLoop},
    {"CartMove", Kind::LoopingEffect},
    {"Fire", Kind::LoopingEffect},
    {"Swing", Kind::LoopingEffect},
    {"Click", Kind::Effect},
    {"drop", Kind::Effect},
    {"LevelBtn", Kind::Effect},
    {"PlayBtn", Kind::Effect},
    {"CartDoor", Kind::Effect},
    {"CandleOn", Kind::Effect},
    {"CandleOff", Kind::Effect},
    {"HorseSnor", Kind::Effect},
    {"HorseFoot", Kind::Effect},
    {"Level1Complete", Kind::Effect},
    {"Eating", Kind::Effect},
    {"Lantern", Kind::Effect},
    {"WoodenDoor", Kind::Effect},
    {"LightBtn", Kind::Effect},
    {"CostumeBtn", Kind::Effect},
    {"cabin", Kind::Effect},
    {"FridgeDoorOpen", Kind::Effect},
    {"FridgeDoorClose", Kind::Effect},
    {"MicrowaveOpen", Kind::Effect},
    {"MicrowaveClose", Kind::Effect},
    {"Clock", Kind::Effect},
    {"Female1", Kind::HighVoice},
    {"Female2", Kind::HighVoice},
    {"Female3", Kind::HighVoice},
    {"Male1", Kind::LowVoice},
    {"Male2", Kind::LowVoice},
    {"Male3", Kind::LowVoice},
};

constexpr int kRate = 44100;
constexpr double kFull = 32767.0;

bool loops(Kind k) { return k == Kind::Music || k == Kind::InstrumentLoop || k == Kind::LoopingEffect; }
bool isVoice(Kind k) { return k == Kind::HighVoice || k == Kind::LowVoice; }

const fs::path& soundsDir() {
    static const fs::path dir = fs::path(PLAYROOM_GENERATED_ASSETS) / "sounds";
    return dir;
}

std::string toolCommand() {
    if (const char* command = std::getenv("PLAYROOM_SYNTH_COMMAND"); command && *command) return command;
    return "'" + (fs::path(PLAYROOM_GENERATED_ASSETS) / ".." / "bin" / "playroom-synth").string() + "'";
}

struct Clip {
    bool ok = false;
    SDL_AudioSpec layout{};
    std::vector<std::int16_t> samples;
};

/// Loads a clip with SDL's own WAV reader, as the mixer does.
Clip load(const fs::path& file) {
    Clip clip;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.string().c_str(), &clip.layout, &buffer, &bytes) == nullptr) return clip;
    clip.samples.resize(bytes / 2);
    std::memcpy(clip.samples.data(), buffer, clip.samples.size() * 2);
    SDL_FreeWAV(buffer);
    clip.ok = true;
    return clip;
}

Clip load(const char* name) { return load(soundsDir() / (std::string(name) + ".wav")); }

double peakOf(const std::vector<std::int16_t>& s) {
    int p = 0;
    for (std::int16_t x : s) p = std::max(p, std::abs(static_cast<int>(x)));
    return p;
}

double rmsOf(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

double dbfs(double v) { return 20.0 * std::log10(std::max(v, 1e-9) / kFull); }

/// Largest sample-to-sample step among the `n` steps before the end and the
/// `n` steps after the start: what the signal is doing around the seam.
int stepsAroundSeam(const std::vector<std::int16_t>& s, std::size_t n) {
    int largest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        largest = std::max(largest, std::abs(s[i + 1] - s[i]));
        largest = std::max(largest, std::abs(s[s.size() - 1 - i] - s[s.size() - 2 - i]));
    }
    return largest;
}

/// Longest run of samples sitting at full scale.
int longestRunAtFullScale(const std::vector<std::int16_t>& s) {
    int run = 0, longest = 0;
    for (std::int16_t x : s) {
        run = std::abs(static_cast<int>(x)) >= 32767 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

/// Median fundamental (Hz) over the voiced, louder frames, by normalised
/// autocorrelation in the 70..500 Hz range.
double medianPitch(const std::vector<std::int16_t>& s) {
    const std::size_t frame = 1024, hop = 1024;
    const int minLag = kRate / 500, maxLag = kRate / 70;
    const double loud = peakOf(s) * 0.25;
    std::vector<double> pitches;
    for (std::size_t start = 0; start + frame + maxLag < s.size(); start += hop) {
        double energy = 0.0, top = 0.0;
        for (std::size_t i = 0; i < frame; ++i) {
            energy += static_cast<double>(s[start + i]) * s[start + i];
            top = std::max(top, std::fabs(static_cast<double>(s[start + i])));
        }
        if (top < loud) continue;
        double best = 0.0;
        int bestLag = 0;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double c = 0.0, e2 = 0.0;
            for (std::size_t i = 0; i < frame; ++i) {
                c += static_cast<double>(s[start + i]) * s[start + i + lag];
                e2 += static_cast<double>(s[start + i + lag]) * s[start + i + lag];
            }
            const double r = c / std::sqrt(energy * e2 + 1e-9);
            if (r > best) best = r, bestLag = lag;
        }
        if (best > 0.6) pitches.push_back(static_cast<double>(kRate) / bestLag);
    }
    if (pitches.empty()) return 0.0;
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<long>(pitches.size() / 2), pitches.end());
    return pitches[pitches.size() / 2];
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A fresh temporary folder, removed again at the end of the test.
class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/sounds_test_XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    fs::path path;
};

/// Runs the tool into `out`; `environment` is put before the command
/// (`NAME=value ...`).
int runTool(const fs::path& out, const std::string& extraArgs = "", const std::string& environment = "") {
    const std::string command = environment + " " + toolCommand() + " '" + out.string() + "' " + extraArgs + " 2>/dev/null";
    return std::system(command.c_str());
}

/// FNV-1a, 64 bits: plenty to tell whether a file's bytes changed.
std::string fnv1a64(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

/// The stored checksums by name ("NAME HEX" lines, '#' comment lines).
std::map<std::string, std::string> storedChecksums() {
    std::ifstream in(fs::path(PLAYROOM_SOURCE_ASSETS) / ".." / "tools" / "synth" / "checksums.txt");
    std::map<std::string, std::string> table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, sum;
        fields >> name >> sum;
        table[name] = sum;
    }
    return table;
}

TEST(Sounds, EveryNameIsAMono16Bit44100HzWavWithSoundInIt) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Clip c = load(e.name);
        ASSERT_TRUE(c.ok) << SDL_GetError();
        EXPECT_EQ(c.layout.freq, kRate);
        EXPECT_EQ(c.layout.format, AUDIO_S16LSB);
        EXPECT_EQ(c.layout.channels, 1);
        EXPECT_GT(c.samples.size(), static_cast<std::size_t>(kRate / 20));
        EXPECT_GT(dbfs(rmsOf(c.samples)), -45.0);
    }
}

TEST(Sounds, InstrumentLoopsAreExactlyFourBarsAtTheSharedTempo) {
    // 4 bars of 4/4 at 100 beats a minute.
    const std::size_t loopFrames = 4 * 4 * kRate * 60 / 100;
    for (const Expected& e : kSounds) {
        if (e.kind != Kind::InstrumentLoop) continue;
        SCOPED_TRACE(e.name);
        EXPECT_EQ(load(e.name).samples.size(), loopFrames);
    }
    // The music is a whole number of bars too, so it loops in time.
    EXPECT_EQ(load("Music").samples.size() % (loopFrames / 4), 0u);
}

TEST(Sounds, LoopsJoinWithoutAJumpAtTheSeam) {
    for (const Expected& e : kSounds) {
        if (!loops(e.kind)) continue;
        SCOPED_TRACE(e.name);
        const Clip c = load(e.name);
        ASSERT_GT(c.samples.size(), 64u);
        // Going from the last sample to the first must look like any other
        // step the signal takes around there, not a cut.
        const int jump = std::abs(c.samples.front() - c.samples.back());
        EXPECT_LE(jump, 3 * stepsAroundSeam(c.samples, 16) + 16) << "last " << c.samples.back() << " first " << c.samples.front();
    }
}

/// The shipped Ogg Vorbis file of a sound, decoded by SDL_mixer as the game
/// decodes it (44100 Hz, 16-bit); mono, to compare with the WAV sample for sample.
Clip decodeOgg(const char* name) {
    Clip clip;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) != 0) return clip;
    if (Mix_Chunk* chunk = Mix_LoadWAV((soundsDir() / (std::string(name) + ".ogg")).string().c_str())) {
        clip.samples.resize(chunk->alen / 2);
        std::memcpy(clip.samples.data(), chunk->abuf, clip.samples.size() * 2);
        Mix_FreeChunk(chunk);
        clip.ok = true;
    }
    Mix_CloseAudio();
    return clip;
}

/// Signal to error ratio of `decoded` against `original`, in dB.
double snrDb(const std::vector<std::int16_t>& original, const std::vector<std::int16_t>& decoded) {
    double signal = 0.0, error = 0.0;
    for (std::size_t i = 0; i < std::min(original.size(), decoded.size()); ++i) {
        signal += double(original[i]) * original[i];
        error += double(original[i] - decoded[i]) * (original[i] - decoded[i]);
    }
    return 10.0 * std::log10(std::max(signal, 1.0) / std::max(error, 1.0));
}

// The loops are played sample-aligned: an encoder that pads or trims frames
// would put the six instruments out of time with each other and the seam
// would click. Vorbis is lossy, so the copy is compared by level and by error.
TEST(Sounds, TheShippedOggFilesDecodeToTheWavsFramesAndSeams) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Clip wav = load(e.name);
        const Clip ogg = decodeOgg(e.name);
        ASSERT_TRUE(ogg.ok) << Mix_GetError();
        EXPECT_EQ(ogg.samples.size(), wav.samples.size());
        // A copy in time with the original (a frame early or late, noise-like
        // sounds fall below this) and just as loud.
        EXPECT_GT(snrDb(wav.samples, ogg.samples), 8.0);
        EXPECT_NEAR(dbfs(rmsOf(ogg.samples)), dbfs(rmsOf(wav.samples)), 1.0);
        if (!loops(e.kind)) continue;
        const int jump = std::abs(ogg.samples.front() - ogg.samples.back());
        EXPECT_LE(jump, 3 * stepsAroundSeam(ogg.samples, 16) + 16)
            << "last " << ogg.samples.back() << " first " << ogg.samples.front();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(Sounds, NothingClipsAndLevelsLeaveHeadroom) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const Clip c = load(e.name);
        EXPECT_LT(longestRunAtFullScale(c.samples), 2);
        const double p = dbfs(peakOf(c.samples));
        const double ceiling = e.kind == Kind::InstrumentLoop ? -11.5 : e.kind == Kind::Music ? -8.5 : -1.0;
        EXPECT_LE(p, ceiling);
    }
}

TEST(Sounds, AllSixInstrumentLoopsTogetherStayBelowFullScale) {
    std::vector<double> sum;
    for (const Expected& e : kSounds) {
        if (e.kind != Kind::InstrumentLoop) continue;
        const Clip c = load(e.name);
        sum.resize(std::max(sum.size(), c.samples.size()), 0.0);
        for (std::size_t i = 0; i < c.samples.size(); ++i) sum[i] += c.samples[i];
    }
    double p = 0.0;
    for (double x : sum) p = std::max(p, std::fabs(x));
    EXPECT_LT(p, kFull * 0.9);
}

TEST(Sounds, OneShotsStartAndEndInSilence) {
    for (const Expected& e : kSounds) {
        if (loops(e.kind)) continue;
        SCOPED_TRACE(e.name);
        const Clip c = load(e.name);
        ASSERT_GT(c.samples.size(), 16u);
        const std::vector<std::int16_t> head(c.samples.begin(), c.samples.begin() + 8);
        const std::vector<std::int16_t> tail(c.samples.end() - 8, c.samples.end());
        EXPECT_LE(peakOf(head), kFull * 0.01);
        EXPECT_LE(peakOf(tail), kFull * 0.01);
    }
}

TEST(Sounds, FemaleVoicesSpeakHigherThanMaleVoices) {
    double lowestHigh = 1e9, highestLow = 0.0;
    for (const Expected& e : kSounds) {
        if (!isVoice(e.kind)) continue;
        SCOPED_TRACE(e.name);
        const double hz = medianPitch(load(e.name).samples);
        ASSERT_GT(hz, 0.0) << "no voiced sound found";
        if (e.kind == Kind::HighVoice) lowestHigh = std::min(lowestHigh, hz);
        else highestLow = std::max(highestLow, hz);
    }
    EXPECT_GT(lowestHigh, highestLow * 1.3);
}

TEST(Sounds, TheToolWritesTheSameBytesEveryTime) {
    TempDir first, second;
    ASSERT_FALSE(first.path.empty());
    ASSERT_FALSE(second.path.empty());
    ASSERT_EQ(runTool(first.path), 0);
    ASSERT_EQ(runTool(second.path), 0);
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const std::string file = std::string(e.name) + ".wav";
        const std::string made = bytesOf(first.path / file);
        ASSERT_FALSE(made.empty());
        EXPECT_TRUE(made == bytesOf(second.path / file));
        EXPECT_TRUE(made == bytesOf(soundsDir() / file)) << "differs from the build's copy";
    }
    // Nothing but the sounds is left behind (no scratch or part files).
    EXPECT_EQ(std::distance(fs::directory_iterator(first.path), fs::directory_iterator()), static_cast<long>(std::size(kSounds)));
}

// Every synthesised sound, the babble voices too, is exactly the stored bytes:
// the same on every build, compiler and processor.
TEST(Sounds, SynthesisedSoundsAreTheStoredBytes) {
    const std::map<std::string, std::string> stored = storedChecksums();
    ASSERT_EQ(stored.size(), std::size(kSounds)) << "one checksum for each sound";
    TempDir out;
    ASSERT_FALSE(out.path.empty());
    ASSERT_EQ(runTool(out.path, "--no-espeak"), 0);
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const std::string file = std::string(e.name) + ".wav";
        const std::string key = isVoice(e.kind) ? std::string("babble/") + e.name : std::string(e.name);
        ASSERT_EQ(stored.count(key), 1u) << "no stored checksum for " << key;
        const std::string made = fnv1a64(bytesOf(out.path / file));
        EXPECT_EQ(made, stored.at(key)) << "new line: " << key << " " << made;
        // The build's copies of the sounds, but for the voices espeak-ng spoke.
        if (!isVoice(e.kind)) {
            EXPECT_EQ(fnv1a64(bytesOf(soundsDir() / file)), stored.at(key)) << "the build's copy";
        }
    }
}

// espeak-ng's breath noise (the breathy female voices) draws from the C
// library's generator, and so does its audio library when it sets up a new
// user's runtime folder: the first run on a fresh machine once spoke those
// voices differently. Each line is spoken alone in a fresh home, so it is
// always that first run.
TEST(Sounds, TheVoicesDoNotDependOnTheUsersHome) {
    for (const Expected& e : kSounds) {
        if (!isVoice(e.kind)) continue;
        SCOPED_TRACE(e.name);
        TempDir out, home;
        ASSERT_FALSE(out.path.empty());
        ASSERT_FALSE(home.path.empty());
        ASSERT_EQ(runTool(out.path, std::string("--only ") + e.name, "HOME='" + home.path.string() + "'"), 0);
        const std::string file = std::string(e.name) + ".wav";
        EXPECT_TRUE(bytesOf(out.path / file) == bytesOf(soundsDir() / file)) << "differs from the build's copy";
    }
}

TEST(Sounds, WithoutEspeakTheVoicesAreSynthesisedInstead) {
    TempDir out;
    ASSERT_FALSE(out.path.empty());
    // A missing program behaves like a machine without espeak-ng.
    ASSERT_EQ(runTool(out.path, "--espeak /nonexistent/espeak-ng --only Female1 --only Male1"), 0);
    const Clip high = load(out.path / "Female1.wav");
    const Clip low = load(out.path / "Male1.wav");
    ASSERT_TRUE(high.ok);
    ASSERT_TRUE(low.ok);
    for (const Clip* c : {&high, &low}) {
        EXPECT_EQ(c->layout.freq, kRate);
        EXPECT_GT(dbfs(rmsOf(c->samples)), -30.0);
        EXPECT_LE(std::abs(c->samples.front()), 328);
        EXPECT_LE(std::abs(c->samples.back()), 328);
    }
    EXPECT_GT(medianPitch(high.samples), medianPitch(low.samples) * 1.3);
}

}  // namespace
