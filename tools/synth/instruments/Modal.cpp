/*
 * Renders struck sounds by adding one decaying sine per mode into a shared buffer, then an
 * optional noise tick, and shaping the whole with an attack and an end fade. The mode tables
 * supply ratios, gains and decay times; the strike settings scale them. Random draws happen in
 * mode order, then for the tick, so reordering either changes the result for a given generator
 * state.
 */
#include "instruments/Modal.h"

#include <algorithm>
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"

namespace pr::synth {

Signal strike(const Strike& s, const std::vector<Mode>& modes, Random& rng) {
    Signal out(static_cast<std::size_t>(frames(s.seconds)), 0.0);
    // A soft mallet stays on the bar longer: slower attack, duller modes.
    const double attack = 0.0008 + 0.004 * (1.0 - s.hardness);
    // Higher modes are weakened by exp(-hz / reach); hardness 0.5 gives 2500 + 3500 = 6000 Hz,
    // hardness 1 gives 16500 Hz.
    const double reach = 2500.0 + 14000.0 * s.hardness * s.hardness;
    for (const Mode& m : modes) {
        const double hz = s.hz * m.ratio;
        // Modes near or above half the sample rate would alias, so they are dropped, before a
        // random phase is drawn for them.
        if (hz > kSampleRate * 0.45) continue;
        const double gain = m.gain * std::exp(-hz / reach) * (0.3 + 0.7 * s.velocity);
        // Rotating phasor: one multiply per sample instead of a sine call.
        const double w = kTwoPi * hz / kSampleRate;
        const double cw = std::cos(w), sw = std::sin(w);
        const double phase = rng.uniform() * kTwoPi;
        double re = std::cos(phase), im = std::sin(phase);
        // The constant is ln(1000), so after t60 seconds the amplitude is a thousandth, 60 dB
        // down.
        const double perSample = std::exp(-6.907755278982137 / (m.t60 * kSampleRate));
        double amp = gain;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += im * amp;
            // The new real part waits in nr because the next line still needs the old re.
            const double nr = re * cw - im * sw;
            im = re * sw + im * cw;
            re = nr;
            amp *= perSample;
        }
    }
    if (s.noise > 0.0) {
        Svf tone(1500.0 + 5000.0 * s.hardness, 0.8);
        const long tick = frames(0.012);
        for (long i = 0; i < tick && i < static_cast<long>(out.size()); ++i)
            out[i] += tone.bandpass(rng.bipolar()) * s.noise * s.velocity * decay60(i / double(kSampleRate), 0.012);
    }
    // Random phases mean the sum can start away from zero; this rise prevents a click.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= smoothRise(i / double(kSampleRate), attack);
    fadeEdges(out, 0.0, std::min(0.05, s.seconds * 0.2));
    return out;
}

const std::vector<Mode>& marimbaModes() {
    // A marimba bar is undercut so its overtones sit near 4x and 10x.
    static const std::vector<Mode> modes{{1.0, 1.0, 0.9}, {3.93, 0.28, 0.25}, {9.2, 0.08, 0.08}, {2.0, 0.05, 0.5}};
    return modes;
}

const std::vector<Mode>& celestaModes() {
    static const std::vector<Mode> modes{{1.0, 1.0, 2.2}, {2.0, 0.18, 0.9}, {4.0, 0.22, 0.35}, {8.9, 0.06, 0.08}};
    return modes;
}

const std::vector<Mode>& glockenspielModes() {
    // Free steel bar: strongly inharmonic, which reads as "metal bell".
    static const std::vector<Mode> modes{{1.0, 1.0, 2.6}, {2.76, 0.35, 1.1}, {5.40, 0.16, 0.5}, {8.93, 0.06, 0.25}};
    return modes;
}

const std::vector<Mode>& chimeModes() {
    static const std::vector<Mode> modes{{1.0, 1.0, 1.6}, {2.0, 0.35, 1.0}, {3.0, 0.12, 0.6}, {4.2, 0.10, 0.35}, {5.4, 0.04, 0.2}};
    return modes;
}

}  // namespace pr::synth
