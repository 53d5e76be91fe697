/*
 * Builds three short percussion sounds by different means: filtered noise for the shaker, a
 * falling sine for the kick, and the shared modal strike for the wood block.
 */
#include "instruments/Percussion.h"

#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "instruments/Modal.h"

namespace pr::synth {

Signal shakerHit(double accent, Random& rng) {
    Signal out(static_cast<std::size_t>(frames(0.12)), 0.0);
    Svf band(7000.0, 0.9);
    OnePoleLowpass soft(11000.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Accent sharpens the rise and lengthens the tail: accent 1 uses 12 ms and 0.1 s, accent 0
        // uses 22 ms and 0.07 s.
        const double env = smoothRise(t, 0.012 + 0.01 * (1.0 - accent)) * decay60(t, 0.07 + 0.03 * accent);
        out[i] = soft.process(band.bandpass(rng.bipolar())) * env * (0.35 + 0.65 * accent);
    }
    fadeEdges(out, 0.0, 0.01);
    return out;
}

Signal softKick(double velocity) {
    Signal out(static_cast<std::size_t>(frames(0.3)), 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = 55.0 + 60.0 * std::exp(-t / 0.025);
        // Phase is accumulated in cycles because the pitch falls from 115 Hz towards 55 Hz;
        // computing it as hz * t would bend the sweep wrongly.
        phase += hz / kSampleRate;
        out[i] = std::sin(kTwoPi * phase) * decay60(t, 0.28) * smoothRise(t, 0.003) * velocity;
    }
    fadeEdges(out, 0.0, 0.02);
    return out;
}

Signal woodBlock(double hz, double velocity, Random& rng) {
    static const std::vector<Mode> wood{{1.0, 1.0, 0.09}, {2.32, 0.45, 0.05}, {4.1, 0.2, 0.03}};
    Strike s;
    s.hz = hz;
    s.seconds = 0.2;
    s.velocity = velocity;
    s.hardness = 0.7;
    s.noise = 0.4;
    return strike(s, wood, rng);
}

}  // namespace pr::synth
