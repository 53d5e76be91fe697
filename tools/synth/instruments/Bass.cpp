/*
 * Renders a bass note by summing three sines and shaping the sum with tanh, an envelope and a
 * final fade.
 */
#include "instruments/Bass.h"

#include <cmath>

#include "core/Envelope.h"
#include "core/Oscillators.h"

namespace pr::synth {

Signal bassNote(const BassNote& note) {
    const double release = 0.1;
    Signal out(static_cast<std::size_t>(frames(note.held + release)), 0.0);
    Sine f1, f2, f3;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = adsr(t, 0.012, 0.35, 0.55, note.held, release);
        const double brightDecay = decay60(t, 0.5);
        const double x = f1.next(note.hz) + (0.35 + 0.2 * brightDecay) * f2.next(note.hz * 2.0) +
                         0.18 * brightDecay * f3.next(note.hz * 3.0);
        // The envelope and velocity come after tanh, so a quieter note keeps the same saturation
        // and differs only in level.
        out[i] = std::tanh(x * 0.9) * env * note.velocity;
    }
    fadeEdges(out, 0.0, 0.01);
    return out;
}

}  // namespace pr::synth
