#pragma once
// Tabla strokes. The small right drum (dayan) has a loaded head whose modes
// are nearly harmonic, so it rings with a clear pitch; the big left drum
// (bayan) booms low and its pitch swoops up as the palm presses the head.
#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

enum class TablaStroke {
    Na,    ///< right drum, rim: bright ringing "naa"
    Tin,   ///< right drum, open centre: round ringing "tin"
    Te,    ///< right drum, damped slap: short dry tick
    Ge,    ///< left drum, open: low booming swoop
    Ke,    ///< left drum, flat hand: short muffled knock
    Dha,   ///< Na and Ge together
    Dhin,  ///< Tin and Ge together
};

/// One stroke; `dayanHz` is the right drum's tuning (its "Sa").
Signal tablaStroke(TablaStroke stroke, double dayanHz, double velocity, Random& rng);

}  // namespace pr::synth
