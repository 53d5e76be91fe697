// Trumpet: a simple singable lead, played softly.
#include "instruments/Brass.h"
#include "music/LoopMix.h"
#include "music/Loops.h"
#include "music/Score.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

// Sixteen beats in all, filling the loop; the last half-beat G4 leads back into the opening C5.
constexpr const char* kMelody =
    "C5/1 E5/1 G5/2 | E5/1 C5/1 A4/2 | A4/1 C5/1 F5/1.5 E5/0.5 | D5/1.5 B4/0.5 G4/1 r/0.5 G4/0.5";

}  // namespace

Signal trumpetLoop() {
    Random rng(0x7C0A);
    Signal loop = emptyLoop();
    for (const Note& n : parseTune(kMelody, 0.0)) {
        BrassNote b;
        b.hz = midiToHz(n.midi);
        // Lets go 0.06 s before the next note is due: one beat is held 0.54 s, half a beat 0.24 s.
        b.held = beatSeconds(n.length) - 0.06;
        b.velocity = n.length >= 2.0 ? 0.75 : 0.65;
        placeNote(loop, brassNote(b, rng), n.beat);
    }
    finishLoop(loop, {0.82, 0.35, 0.18, 1.0, 0.015});
    return loop;
}

}  // namespace pr::synth
