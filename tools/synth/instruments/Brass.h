#pragma once
// A soft trumpet: a band-limited buzz whose brightness follows its loudness
// (as a real lip buzz does), a gentle swell in, a little scoop up to pitch
// and a vibrato that arrives late in long notes.
#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

struct BrassNote {
    double hz = 440.0;
    double held = 0.5;      ///< seconds the note is blown
    double velocity = 0.7;
};

/// Renders one note with its release (about 0.15 s after `held`).
Signal brassNote(const BrassNote& note, Random& rng);

}  // namespace pr::synth
