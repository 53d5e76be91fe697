// Piano: the left hand walks an Alberti figure under the chord, the right
// hand holds soft triads on the first and third beats.
#include <array>

#include "instruments/Piano.h"
#include "music/LoopMix.h"
#include "music/Loops.h"
#include "music/Score.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

// Per bar: the left hand's root, fifth and third, and the right hand's triad.
struct PianoBar {
    std::array<const char*, 3> left;
    std::array<const char*, 3> right;
};

constexpr std::array<PianoBar, 4> kBars{{
    {{"C3", "G3", "E3"}, {"E4", "G4", "C5"}},
    {{"A2", "E3", "C3"}, {"E4", "A4", "C5"}},
    {{"F2", "C3", "A2"}, {"F4", "A4", "C5"}},
    {{"G2", "D3", "B2"}, {"D4", "G4", "B4"}},
}};

void key(Signal& loop, const char* name, double beat, double heldBeats, double velocity, Random& rng) {
    PianoKey k;
    k.midi = pitch(name);
    k.held = beatSeconds(heldBeats);
    k.velocity = velocity;
    placeNote(loop, pianoNote(k, rng), beat);
}

}  // namespace

Signal pianoLoop() {
    Random rng(0x91A40);
    Signal loop = emptyLoop();
    static constexpr std::array<int, 8> kAlberti{0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kLoopBars; ++bar) {
        const PianoBar& b = kBars[static_cast<std::size_t>(bar)];
        const double start = bar * kBeatsPerBar;
        for (std::size_t i = 0; i < kAlberti.size(); ++i) {
            const double accent = i % 4 == 0 ? 0.55 : 0.42;
            key(loop, b.left[static_cast<std::size_t>(kAlberti[i])], start + 0.5 * i, 0.45, accent + rng.range(-0.03, 0.03), rng);
        }
        for (double half : {0.0, 2.0})
            for (const char* n : b.right) key(loop, n, start + half + rng.range(0.0, 0.01), 1.85, half == 0.0 ? 0.5 : 0.42, rng);
    }
    finishLoop(loop, {0.8, 0.35, 0.16, 1.0, 0.012});
    return loop;
}

}  // namespace pr::synth
