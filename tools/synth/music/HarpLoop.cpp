// Harp, the treble part: rippling arpeggios across two octaves and a quick
// glissando up at the end of the phrase.
#include <array>
#include <cmath>

#include "instruments/PluckedString.h"
#include "music/LoopMix.h"
#include "music/Loops.h"
#include "music/Score.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

constexpr const char* kArpeggios =
    "C5/0.5 E5/0.5 G5/0.5 C6/0.5 E6/0.5 C6/0.5 G5/0.5 E5/0.5 | "
    "A4/0.5 C5/0.5 E5/0.5 A5/0.5 C6/0.5 A5/0.5 E5/0.5 C5/0.5 | "
    "A4/0.5 C5/0.5 F5/0.5 A5/0.5 C6/0.5 A5/0.5 F5/0.5 C5/0.5 | "
    "B4/0.5 D5/0.5 G5/0.5 B5/0.5 D6/0.5 B5/0.5 "
    "G5/0.125 A5/0.125 B5/0.125 C6/0.125 D6/0.125 E6/0.125 F6/0.125 G6/0.125";

}  // namespace

Signal harpLoop() {
    Random rng(0x4A2B);
    Signal loop = emptyLoop();
    for (const Note& n : parseTune(kArpeggios, 0.0)) {
        const bool glissando = n.length < 0.25;
        StringPluck p;
        p.hz = midiToHz(n.midi);
        p.seconds = glissando ? 2.0 : 2.6;
        p.decaySeconds = 2.4 - 0.02 * (n.midi - 70);
        p.brightness = 0.62;
        p.pickPosition = 0.5;  // plucked mid-string: round and bell-like
        const bool downbeat = std::fmod(n.beat, 2.0) == 0.0;
        p.velocity = (glissando ? 0.55 : downbeat ? 0.8 : 0.62) * rng.range(0.9, 1.0);
        placeNote(loop, pluckString(p, rng), n.beat, 0.8);
    }
    finishLoop(loop, {0.84, 0.3, 0.22, 1.0, 0.02});
    return loop;
}

}  // namespace pr::synth
