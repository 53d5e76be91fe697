// Sitar: a twangy melodic line with slides into notes (meend), light
// chikari drone strokes, and sympathetic strings that shimmer along.
#include <array>
#include <string>
#include <vector>

#include "core/Filters.h"
#include "instruments/PluckedString.h"
#include "music/Harmony.h"
#include "music/LoopMix.h"
#include "music/Loops.h"
#include "music/Score.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

// The line. A note with `slideFrom` is not plucked afresh on its own pitch:
// it starts on the neighbour and slides up into place.
struct SitarNote {
    const char* note;
    double beats;
    const char* slideFrom;  // nullptr: plucked straight
};

constexpr std::array<SitarNote, 21> kLine{{
    {"C4", 0.5, nullptr}, {"E4", 0.5, nullptr}, {"G4", 1.0, "F4"}, {"E4", 0.5, nullptr}, {"D4", 0.5, nullptr}, {"C4", 1.0, nullptr},
    {"A3", 1.0, nullptr}, {"C4", 0.5, nullptr}, {"E4", 0.5, nullptr}, {"A4", 1.5, "G4"}, {"E4", 0.5, nullptr},
    {"F4", 1.0, "E4"}, {"A4", 0.5, nullptr}, {"G4", 0.5, nullptr}, {"F4", 1.0, nullptr}, {"C4", 1.0, nullptr},
    {"D4", 0.5, nullptr}, {"G4", 1.5, "F4"}, {"B4", 0.5, nullptr}, {"A4", 0.5, nullptr}, {"G4", 1.0, nullptr},
}};

StringPluck sitarString(double hz, double seconds, double velocity) {
    StringPluck p;
    p.hz = hz;
    p.seconds = seconds;
    p.decaySeconds = 2.6;
    p.brightness = 0.85;
    p.pickPosition = 0.08;  // plucked close to the bridge with a wire plectrum
    p.velocity = velocity;
    p.buzz = 1.0;
    return p;
}

void playLine(Signal& loop, Random& rng) {
    double beat = 0.0;
    for (std::size_t i = 0; i < kLine.size(); ++i) {
        const SitarNote& n = kLine[i];
        const double ring = beatSeconds(n.beats) + 0.05;
        StringPluck p = sitarString(midiToHz(pitch(n.note)), ring + 0.1, 0.85);
        p.muteAt = ring;
        if (n.slideFrom != nullptr) {
            p.startSemitones = pitch(n.slideFrom) - pitch(n.note);
            p.bends.push_back({0.06, 0.0, 0.14});
        }
        placeNote(loop, pluckString(p, rng), beat);
        beat += n.beats;
    }
}

/// Quick open strokes on the chord's root and fifth, off the beat.
void playChikari(Signal& loop, Random& rng) {
    for (int bar = 0; bar < kLoopBars; ++bar) {
        const Chord& c = kLoopChords[static_cast<std::size_t>(bar)];
        for (double b : {1.5, 3.5})
            for (int tone : {c.root + 12, c.root + 19}) {
                StringPluck p = sitarString(midiToHz(tone), 0.7, 0.35);
                p.decaySeconds = 0.8;
                placeNote(loop, pluckString(p, rng), bar * kBeatsPerBar + b + (tone - c.root) * 0.0006, 0.5);
            }
    }
}

/// The sympathetic strings: lightly damped resonators tuned to the scale
/// pick up whatever is played near their pitch and keep it humming.
void addSympatheticStrings(Signal& loop) {
    struct Resonator {
        std::vector<double> line;
        std::size_t pos = 0;
        double filtered = 0.0;
    };
    std::vector<Resonator> strings;
    for (const char* n : {"C4", "D4", "E4", "G4", "A4", "C5"})
        strings.push_back({std::vector<double>(static_cast<std::size_t>(kSampleRate / midiToHz(pitch(n)) + 0.5), 0.0)});
    Svf presence(2600.0, 1.6), gourd(350.0, 1.0);
    OnePoleHighpass lowCut(110.0);
    filterCircular(loop, [&](double x) {
        double ring = 0.0;
        for (Resonator& r : strings) {
            const double y = r.line[r.pos];
            r.filtered += 0.5 * (y - r.filtered);
            r.line[r.pos] = x * 0.02 + r.filtered * 0.992;
            if (++r.pos == r.line.size()) r.pos = 0;
            ring += y;
        }
        const double body = x + 0.55 * presence.bandpass(x) + 0.3 * gourd.bandpass(x);
        return lowCut.process(body + ring * 0.6);
    });
}

}  // namespace

Signal sitarLoop() {
    Random rng(0x517A2);
    Signal loop = emptyLoop();
    playLine(loop, rng);
    playChikari(loop, rng);
    addSympatheticStrings(loop);
    finishLoop(loop, {0.82, 0.3, 0.16, 1.0, 0.015});
    return loop;
}

}  // namespace pr::synth
