// Strummed acoustic guitar: open chords in a down, down-up, up-down-up
// pattern; every strum damps what the previous one left ringing.
#include <array>
#include <vector>

#include "core/Filters.h"
#include "instruments/PluckedString.h"
#include "music/Harmony.h"
#include "music/LoopMix.h"
#include "music/Loops.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

struct Strum {
    double beat;
    bool down;
    double velocity;
};

constexpr std::array<Strum, 6> kPattern{{{0.0, true, 0.9}, {1.0, true, 0.7}, {1.5, false, 0.5},
                                         {2.5, false, 0.55}, {3.0, true, 0.75}, {3.5, false, 0.5}}};

/// Open-position voicings, low string first.
const std::vector<int>& voicing(int bar) {
    static const std::array<std::vector<int>, 4> shapes{{
        {48, 52, 55, 60, 64},      // C
        {45, 52, 57, 60, 64},      // Am
        {41, 48, 53, 57, 60, 65},  // F
        {43, 47, 50, 55, 59, 67},  // G
    }};
    return shapes[static_cast<std::size_t>(bar)];
}

// Up-strums catch only the top three strings.
std::size_t firstString(const Strum& s, std::size_t strings) { return s.down ? 0 : strings - 3; }

/// Beat (within the bar, possibly the next bar's downbeat) at which string
/// `k` is struck again, which is when its current note stops.
double nextStrike(std::size_t index, std::size_t k, std::size_t strings) {
    for (std::size_t j = index + 1; j < kPattern.size(); ++j)
        if (k >= firstString(kPattern[j], strings)) return kPattern[j].beat;
    return kBeatsPerBar;
}

void strum(Signal& loop, int bar, std::size_t index, Random& rng) {
    const Strum& s = kPattern[index];
    const double beat = bar * kBeatsPerBar + s.beat;
    const std::vector<int>& strings = voicing(bar);
    // Up-strums go high to low and lighter.
    const std::size_t first = firstString(s, strings.size());
    const double spread = s.down ? 0.014 : 0.009;
    for (std::size_t k = first; k < strings.size(); ++k) {
        const std::size_t order = s.down ? k - first : strings.size() - 1 - k;
        const double at = beatSeconds(beat) + order * spread + rng.range(-0.002, 0.002);
        StringPluck p;
        p.hz = midiToHz(strings[k]);
        p.decaySeconds = 3.5 - 0.15 * static_cast<double>(k);
        p.brightness = s.down ? 0.5 : 0.6;
        p.pickPosition = 0.17;
        p.velocity = s.velocity * rng.range(0.85, 1.0);
        p.muteAt = beatSeconds(nextStrike(index, k, strings.size()) - s.beat) - order * spread;
        p.muteSeconds = 0.05;
        p.seconds = p.muteAt + 0.08;
        mixCircular(loop, pluckString(p, rng), frames(at), 0.5);
    }
}

}  // namespace

Signal guitarLoop() {
    Random rng(0x6017A5);
    Signal loop = emptyLoop();
    for (int bar = 0; bar < kLoopBars; ++bar)
        for (std::size_t i = 0; i < kPattern.size(); ++i) strum(loop, bar, i, rng);
    // The wooden body: a warm low resonance, and no harsh top.
    Svf body(190.0, 1.2), top(6000.0, 0.7);
    filterCircular(loop, [&](double x) { return top.lowpass(x + 0.35 * body.bandpass(x)); });
    finishLoop(loop, {0.78, 0.4, 0.14, 1.0, 0.01});
    return loop;
}

}  // namespace pr::synth
