#pragma once
// Sample-rate conversion for material that arrives at another rate.
#include "core/Signal.h"

namespace pr::synth {

/// Windowed-sinc resampling from `fromRate` to 44100 Hz. The kernel cuts at
/// the lower of the two Nyquist frequencies, so downsampling doesn't alias.
Signal resampleTo44100(const Signal& in, int fromRate);

}  // namespace pr::synth
