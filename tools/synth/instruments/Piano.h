#pragma once
// A piano-like tone by additive synthesis: slightly stretched partials
// (stiff strings), a few strings per note beating against each other, a
// bright attack that mellows, and dampers that stop the note on release.
#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

struct PianoKey {
    int midi = 60;
    double held = 0.5;      ///< seconds until the key is let go
    double velocity = 0.7;  ///< 0..1; harder is louder and brighter
};

/// Renders one key press including its release (about 0.25 s after `held`).
Signal pianoNote(const PianoKey& key, Random& rng);

}  // namespace pr::synth
