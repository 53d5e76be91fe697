#pragma once
// The small filters the instruments and effects are shaped with.
#include <cmath>

#include "core/Signal.h"

namespace pr::synth {

/// One-pole low-pass; cheap smoothing for noise and envelopes.
class OnePoleLowpass {
public:
    explicit OnePoleLowpass(double cutoffHz = 1000.0) { setCutoff(cutoffHz); }
    void setCutoff(double hz) { coeff = 1.0 - std::exp(-kTwoPi * hz / kSampleRate); }
    double process(double x) { return state += coeff * (x - state); }

private:
    double coeff = 0.0;
    double state = 0.0;
};

/// One-pole high-pass (low-pass subtracted from the input).
class OnePoleHighpass {
public:
    explicit OnePoleHighpass(double cutoffHz = 100.0) : low(cutoffHz) {}
    void setCutoff(double hz) { low.setCutoff(hz); }
    double process(double x) { return x - low.process(x); }

private:
    OnePoleLowpass low;
};

/// Trapezoidal state-variable filter: stable under fast cutoff sweeps, gives
/// low-, band- and high-pass outputs from one state.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Svf(double cutoffHz = 1000.0, double q = 0.707) { set(cutoffHz, q); }
    void set(double cutoffHz, double q) {
        const double fc = std::fmin(cutoffHz, kSampleRate * 0.49);
        g = std::tan(kPi * fc / kSampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    Out process(double x) {
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return {v2, v1, x - k * v1 - v2};
    }
    double lowpass(double x) { return process(x).low; }
    double highpass(double x) { return process(x).high; }
    /// Band-pass scaled to unity gain at the centre.
    double bandpass(double x) { return process(x).band * k; }

private:
    double g = 0.0, k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double ic1 = 0.0, ic2 = 0.0;
};

/// Runs `filter` over a loop so the result joins seamlessly: one warm-up
/// pass settles the filter's state on the loop's own end first.
template <typename Fn>
void filterCircular(Signal& loop, Fn&& filter) {
    for (double x : loop) (void)filter(x);
    for (double& x : loop) x = filter(x);
}

}  // namespace pr::synth
