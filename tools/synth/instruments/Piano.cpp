#include "instruments/Piano.h"

#include <algorithm>
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"

namespace pr::synth {
namespace {

/// One sinusoid with a two-stage decay (a quick initial drop, then a long
/// after-sound), as a piano string's energy moves between polarisations.
void addPartial(Signal& out, double hz, double gain, double fastT60, double slowT60, double phase, double releaseAt) {
    const double w = kTwoPi * hz / kSampleRate;
    const double cw = std::cos(w), sw = std::sin(w);
    double re = std::cos(phase), im = std::sin(phase);
    const double fast = std::exp(-6.907755278982137 / (fastT60 * kSampleRate));
    const double slow = std::exp(-6.907755278982137 / (slowT60 * kSampleRate));
    const double damper = std::exp(-6.907755278982137 / (0.18 * kSampleRate));
    const long release = frames(releaseAt);
    double a = gain * 0.65, b = gain * 0.35;
    for (long i = 0; i < static_cast<long>(out.size()); ++i) {
        out[static_cast<std::size_t>(i)] += im * (a + b);
        const double nr = re * cw - im * sw;
        im = re * sw + im * cw;
        re = nr;
        a *= fast;
        b *= slow;
        if (i >= release) {
            a *= damper;
            b *= damper;
        }
    }
}

}  // namespace

Signal pianoNote(const PianoKey& key, Random& rng) {
    const double f0 = midiToHz(key.midi);
    const double length = key.held + 0.35;
    Signal out(static_cast<std::size_t>(frames(length)), 0.0);
    // Stiffness stretches the upper partials; more so in the treble.
    const double inharmonicity = 0.00012 * std::pow(2.0, (key.midi - 48) / 18.0);
    // Low notes ring longer; each partial dies faster than the one below.
    const double baseT60 = std::clamp(9.0 * std::pow(0.5, (key.midi - 36) / 18.0), 1.2, 10.0);
    const double brightness = 0.6 + 1.2 * key.velocity;
    const int strings = key.midi < 40 ? 2 : 3;
    static constexpr double kDetuneCents[] = {0.0, 0.9, -0.7};
    for (int n = 1; n <= 24; ++n) {
        const double stretch = std::sqrt(1.0 + inharmonicity * n * n);
        const double hz = f0 * n * stretch;
        if (hz > 9000.0) break;
        // Hammer near 1/8 of the string: the 8th partial is nearly missing.
        const double strikeShape = 0.25 + 0.75 * std::fabs(std::sin(kPi * n / 8.3));
        const double gain = strikeShape * std::pow(static_cast<double>(n), -(2.2 - brightness * 0.6)) * std::exp(-hz / (2500.0 + 4000.0 * key.velocity));
        const double fastT60 = baseT60 * 0.18 / (1.0 + 0.15 * n);
        const double slowT60 = baseT60 / (1.0 + 0.25 * n);
        for (int s = 0; s < strings; ++s) {
            const double detuned = hz * std::pow(2.0, kDetuneCents[s] * n * 0.3 / 1200.0 + kDetuneCents[s] / 1200.0);
            addPartial(out, detuned, gain / strings, fastT60, slowT60, rng.uniform() * kTwoPi, key.held);
        }
    }
    // The hammer's felt thump, short and low.
    Svf thump(std::min(3000.0, f0 * 3.0), 0.7);
    for (long i = 0; i < frames(0.02); ++i)
        out[static_cast<std::size_t>(i)] += thump.lowpass(rng.bipolar()) * 0.08 * key.velocity * decay60(i / double(kSampleRate), 0.02);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] *= smoothRise(i / double(kSampleRate), 0.002);
    scale(out, 0.3 + 0.7 * key.velocity);
    fadeEdges(out, 0.0, 0.03);
    return out;
}

}  // namespace pr::synth
