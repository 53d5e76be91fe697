#pragma once
// Plucked strings by Karplus-Strong: a burst of noise circulating in a
// delay line one period long, losing a little treble each trip. Guitar, harp
// and sitar are all this one model with different settings.
#include <vector>

#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

struct StringPluck {
    double hz = 220.0;
    double seconds = 2.0;        ///< rendered length
    double decaySeconds = 2.0;   ///< time for the fundamental to fall 60 dB
    double brightness = 0.5;     ///< 0 dull (thumb) .. 1 bright (nail)
    double pickPosition = 0.2;   ///< where it is plucked, as a fraction of the string
    double velocity = 0.8;       ///< 0..1
    double buzz = 0.0;           ///< bridge buzz (a sitar's flat bridge); 0 = none
    double muteAt = -1.0;        ///< seconds after which the string is damped; < 0 never
    double muteSeconds = 0.08;

    /// A slide in pitch while the string rings (a sitar's meend).
    struct Bend {
        double at;         ///< seconds after the pluck
        double semitones;  ///< target offset from `hz`
        double over;       ///< seconds the slide takes
    };
    std::vector<Bend> bends;
    double startSemitones = 0.0;  ///< offset before the first bend
};

/// Renders one pluck, starting in silence (1 ms rise) and ending faded out.
Signal pluckString(const StringPluck& pluck, Random& rng);

}  // namespace pr::synth
