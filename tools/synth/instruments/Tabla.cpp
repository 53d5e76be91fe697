/*
 * Turns a stroke name into sound through two drum voices. The right drum picks a mode table and
 * strike settings and hands them to the modal renderer, while the left drum is synthesised
 * directly from two sines and filtered noise. Combined strokes render the right drum first and mix
 * the left into it, both drawing from the same generator in that order.
 */
#include "instruments/Tabla.h"

#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "instruments/Modal.h"

namespace pr::synth {
namespace {

Signal dayan(TablaStroke s, double hz, double velocity, Random& rng) {
    // The black patch tunes the head's modes to near 1:2:3:4:5.
    static const std::vector<Mode> na{{1.0, 0.55, 0.6}, {2.0, 0.8, 0.5}, {3.0, 0.55, 0.35}, {4.0, 0.3, 0.25}, {5.02, 0.15, 0.15}};
    static const std::vector<Mode> tin{{1.0, 1.0, 1.1}, {2.0, 0.35, 0.6}, {3.0, 0.15, 0.3}, {4.0, 0.06, 0.2}};
    static const std::vector<Mode> te{{1.0, 0.5, 0.07}, {2.0, 0.3, 0.05}, {3.01, 0.2, 0.04}};
    // Anything other than Na or Tin gets the short damped table, so combined strokes must be
    // mapped to a plain one before calling.
    const std::vector<Mode>& modes = s == TablaStroke::Na ? na : s == TablaStroke::Tin ? tin : te;
    Strike st;
    st.hz = hz;
    st.seconds = s == TablaStroke::Te ? 0.15 : 1.2;
    st.velocity = velocity;
    st.hardness = s == TablaStroke::Na ? 0.8 : 0.55;
    st.noise = s == TablaStroke::Te ? 0.9 : 0.35;
    return strike(st, modes, rng);
}

Signal bayan(bool open, double velocity, Random& rng) {
    const double seconds = open ? 1.1 : 0.18;
    Signal out(static_cast<std::size_t>(frames(seconds)), 0.0);
    double phase = 0.0, phase2 = 0.0;
    Svf knock(420.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The palm slides: pitch climbs from about 85 Hz to 125 Hz and settles.
        const double hz = open ? 85.0 + 40.0 * smoothRise(t - 0.04, 0.28) : 110.0;
        // Accumulating cycles keeps the waveform continuous while the pitch slides; the second
        // partial does the same at 1.52 times the frequency.
        phase += hz / kSampleRate;
        phase2 += hz * 1.52 / kSampleRate;
        const double env = open ? decay60(t, 0.9) : decay60(t, 0.09);
        // The second partial decays over 0.25 s even in the closed stroke, which is only 0.18 s
        // long, so the end fade is what brings it to silence.
        double x = std::sin(kTwoPi * phase) * env + 0.15 * std::sin(kTwoPi * phase2) * decay60(t, 0.25);
        x += knock.bandpass(rng.bipolar()) * decay60(t, open ? 0.03 : 0.06) * (open ? 0.25 : 0.7);
        out[i] = x * velocity * smoothRise(t, 0.002);
    }
    fadeEdges(out, 0.0, 0.02);
    return out;
}

}  // namespace

Signal tablaStroke(TablaStroke stroke, double dayanHz, double velocity, Random& rng) {
    switch (stroke) {
        case TablaStroke::Na:
        case TablaStroke::Tin:
        case TablaStroke::Te: return dayan(stroke, dayanHz, velocity, rng);
        case TablaStroke::Ge: return bayan(true, velocity, rng);
        case TablaStroke::Ke: return bayan(false, velocity, rng);
        case TablaStroke::Dha:
        case TablaStroke::Dhin: {
            Signal right = dayan(stroke == TablaStroke::Dha ? TablaStroke::Na : TablaStroke::Tin, dayanHz, velocity, rng);
            // The left drum lasts 1.1 s and the right one 1.2 s, so it fits inside the buffer it
            // is mixed into.
            mixInto(right, bayan(true, velocity * 0.9, rng), 0);
            return right;
        }
    }
    // Reached only for a value outside the listed strokes, which yields an empty signal.
    return {};
}

}  // namespace pr::synth
