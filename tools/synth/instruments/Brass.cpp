/*
 * Renders a brass note sample by sample: a pitch-modulated sawtooth passes a moving low-pass,
 * gains a resonant band and a puff of noise, then is saturated and scaled. One level value drives
 * both the filter cutoff and the final gain, so louder also means brighter.
 */
#include "instruments/Brass.h"

#include <algorithm>
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "core/Oscillators.h"

namespace pr::synth {

Signal brassNote(const BrassNote& note, Random& rng) {
    const double release = 0.15;
    Signal out(static_cast<std::size_t>(frames(note.held + release)), 0.0);
    BlepSaw buzz(rng.uniform());
    Svf tone(1000.0, 0.9);
    Svf bell(1300.0, 1.4);  // the bell's resonance gives the "brass" nasal edge
    OnePoleLowpass breathColour(2500.0);
    Sine vibrato(rng.uniform());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = adsr(t, 0.07, 0.25, 0.8, note.held, release);
        const double scoop = -0.35 * (1.0 - smoothRise(t, 0.07));  // semitones
        const double vib = 0.12 * smoothRise(t - 0.35, 0.3) * vibrato.next(5.2);
        const double hz = note.hz * std::pow(2.0, (scoop + vib) / 12.0);
        const double level = env * (0.5 + 0.5 * note.velocity);
        // Cutoff follows level: for 440 Hz at level 1 it is 440 * 6.7 = 2948 Hz, at level 0.5
        // about 1326 Hz. The clamp keeps very low or high notes within 300 to 9000 Hz.
        tone.set(std::clamp(note.hz * (1.2 + 5.5 * std::pow(level, 1.6)), 300.0, 9000.0), 0.9);
        const double body = tone.lowpass(buzz.next(hz));
        const double shaped = body + 0.6 * bell.bandpass(body);
        const double breath = breathColour.process(rng.bipolar()) * 0.04 * smoothRise(t, 0.02) * (1.0 - smoothRise(t - 0.05, 0.1));
        out[i] = std::tanh((shaped + breath) * 1.4) * level;
    }
    fadeEdges(out, 0.002, 0.01);
    return out;
}

}  // namespace pr::synth
