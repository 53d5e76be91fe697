#pragma once
// Oscillators. A naive sawtooth aliases badly in the treble, so its step
// is smoothed with a polynomial band-limited step.
#include <cmath>

#include "core/Signal.h"

namespace pr::synth {

/// Correction around a discontinuity; `t` is the phase in [0, 1), `dt` the
/// phase increment per sample.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Band-limited sawtooth, output in [-1, 1].
class BlepSaw {
public:
    explicit BlepSaw(double startPhase = 0.0) : phase(startPhase) {}
    double next(double hz) {
        const double dt = hz / kSampleRate;
        const double y = 2.0 * phase - 1.0 - polyBlep(phase, dt);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return y;
    }

private:
    double phase;
};

/// Sine oscillator with a running phase, so its frequency can glide.
class Sine {
public:
    explicit Sine(double startPhase = 0.0) : phase(startPhase) {}
    double next(double hz) {
        const double y = std::sin(kTwoPi * phase);
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        return y;
    }

private:
    double phase;
};

}  // namespace pr::synth
