#pragma once
// Struck bars, plates and bells as a sum of decaying sine modes: marimba,
// celesta, glockenspiel, chimes, glass clinks and wooden knocks.
#include <vector>

#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

struct Mode {
    double ratio;  ///< frequency relative to the note (1 = fundamental)
    double gain;
    double t60;    ///< seconds to fall 60 dB
};

struct Strike {
    double hz = 440.0;
    double seconds = 1.0;       ///< rendered length (faded at the end)
    double velocity = 0.8;
    double hardness = 0.5;      ///< soft mallet 0 .. hard 1: attack and upper modes
    double noise = 0.0;         ///< level of the impact's short noise tick
};

/// Renders one strike of the given modes.
Signal strike(const Strike& s, const std::vector<Mode>& modes, Random& rng);

/// Mode sets for the pitched percussion used across the game.
const std::vector<Mode>& marimbaModes();
const std::vector<Mode>& celestaModes();
const std::vector<Mode>& glockenspielModes();
const std::vector<Mode>& chimeModes();

}  // namespace pr::synth
