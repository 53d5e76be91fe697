#pragma once
// A round, soft bass: mostly fundamental with a touch of the octave and
// twelfth so it still reads on a phone speaker.
#include "core/Signal.h"

namespace pr::synth {

struct BassNote {
    double hz = 65.4;
    double held = 0.5;
    double velocity = 0.8;
};

/// Renders one plucked-ish bass note with its release (about 0.1 s).
Signal bassNote(const BassNote& note);

}  // namespace pr::synth
