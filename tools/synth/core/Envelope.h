#pragma once
// Envelope shapes. Attacks are smooth (never a step) so nothing clicks.
#include <algorithm>
#include <cmath>

namespace pr::synth {

/// Smooth 0..1 rise over `seconds` (raised cosine); 1 afterwards.
inline double smoothRise(double t, double seconds) {
    if (t <= 0.0) return 0.0;
    if (t >= seconds) return 1.0;
    return 0.5 - 0.5 * std::cos(3.14159265358979323846 * t / seconds);
}

/// Exponential decay reaching -60 dB after `t60` seconds.
inline double decay60(double t, double t60) { return std::exp(-6.907755278982137 * t / t60); }

/// Attack, decay to a sustain level, hold until `holdUntil`, then release.
/// Release starts from wherever the envelope is at `holdUntil`.
inline double adsr(double t, double attack, double decay, double sustain, double holdUntil, double release) {
    auto held = [&](double u) {
        if (u < attack) return smoothRise(u, attack);
        const double d = (u - attack) / std::max(decay, 1e-6);
        return sustain + (1.0 - sustain) * std::exp(-4.0 * d);
    };
    if (t < holdUntil) return held(t);
    const double r = (t - holdUntil) / std::max(release, 1e-6);
    if (r >= 1.0) return 0.0;
    return held(holdUntil) * (1.0 - r) * (1.0 - r);
}

/// Hann-shaped bump: 0 at both ends, 1 in the middle.
inline double bump(double t, double seconds) {
    if (t <= 0.0 || t >= seconds) return 0.0;
    return 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979323846 * t / seconds);
}

}  // namespace pr::synth
