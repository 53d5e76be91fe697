#pragma once
// Light percussion for the background music.
#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

/// A shaker grain: a soft swish of high noise; `accent` 0..1.
Signal shakerHit(double accent, Random& rng);
/// A gentle, low "thump" to mark the downbeat, not a club kick.
Signal softKick(double velocity);
/// A little wooden tock.
Signal woodBlock(double hz, double velocity, Random& rng);

}  // namespace pr::synth
