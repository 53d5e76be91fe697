#pragma once
// A gentle room: a small Schroeder/Moorer network (damped combs into
// all-passes). Enough to glue the instruments together without washing out.
#include "core/Signal.h"

namespace pr::synth {

struct ReverbSettings {
    double size = 0.80;     ///< comb feedback, 0.7 (small) .. 0.9 (hall)
    double damping = 0.35;  ///< high-frequency loss in the tail, 0..1
    double wet = 0.18;
    double dry = 1.0;
    double preDelaySeconds = 0.012;
};

/// Reverb for a loop: the tail of the end rings on into the start, so the
/// result loops without a seam.
void reverbCircular(Signal& loop, const ReverbSettings& settings);

/// Reverb for a one-shot; the buffer grows by `tailSeconds` so the tail can
/// decay (the caller fades the very end).
void reverbOneShot(Signal& clip, const ReverbSettings& settings, double tailSeconds);

}  // namespace pr::synth
