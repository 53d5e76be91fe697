/*
 * Makes short raw sounds in two ways and gives them their final level. Knocks, clinks and bells
 * fill in a Strike and hand it to the modal synthesizer with a table of modes, while creaks,
 * sweeps, thumps and beeps are computed sample by sample. The raw results have no common loudness,
 * so effects mix them first and call one of the two finishing functions last.
 */
#include "effects/EffectKit.h"

#include <algorithm>
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "instruments/Modal.h"

namespace pr::synth {

Signal woodKnock(double hz, double velocity, Random& rng) {
    static const std::vector<Mode> wood{{1.0, 1.0, 0.12}, {1.59, 0.6, 0.08}, {2.41, 0.35, 0.05}, {3.73, 0.15, 0.03}};
    Strike s;
    s.hz = hz;
    s.seconds = 0.25;
    s.velocity = velocity;
    s.hardness = 0.55;
    s.noise = 0.7;
    return strike(s, wood, rng);
}

Signal glassClink(double hz, double velocity, Random& rng) {
    static const std::vector<Mode> glass{{1.0, 1.0, 0.7}, {2.32, 0.45, 0.4}, {4.25, 0.25, 0.2}, {6.8, 0.1, 0.1}};
    Strike s;
    s.hz = hz;
    s.seconds = 0.8;
    s.velocity = velocity;
    s.hardness = 0.7;
    s.noise = 0.1;
    return strike(s, glass, rng);
}

Signal chimeNote(int midi, double velocity, double seconds, Random& rng) {
    Strike s;
    s.hz = midiToHz(midi);
    s.seconds = seconds;
    s.velocity = velocity;
    s.hardness = 0.55;
    s.noise = 0.1;
    return strike(s, celestaModes(), rng);
}

// Unlike chimeNote, this leaves the strike's noise at its default.
Signal sparkleNote(int midi, double velocity, double seconds, Random& rng) {
    Strike s;
    s.hz = midiToHz(midi);
    s.seconds = seconds;
    s.velocity = velocity;
    s.hardness = 0.5;
    return strike(s, glockenspielModes(), rng);
}

// Single-sample pulses excite three resonators, which ring on through the zeros between slips, so
// they must run on every sample. The output level depends on the resonances, so callers that need
// a set level rescale by the peak.
Signal creak(double seconds, double startHz, double endHz, double bodyHz, Random& rng) {
    Signal out(static_cast<std::size_t>(frames(seconds)), 0.0);
    Svf low(bodyHz, 7.0), mid(bodyHz * 2.3, 8.0), high(bodyHz * 4.1, 6.0);
    OnePoleLowpass soft(4500.0);
    double untilSlip = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double k = t / seconds;
        // The glide is even in pitch, not in hertz: from 55 to 140 Hz the halfway rate is about 88
        // Hz. Both ends must be above zero.
        const double rate = startHz * std::pow(endHz / startHz, k);
        double pulse = 0.0;
        untilSlip -= 1.0;
        if (untilSlip <= 0.0) {
            // Each slip comes a little early or late and a little harder or softer.
            pulse = rng.range(0.6, 1.0);
            // Adding to the counter instead of resetting it keeps the fraction of a sample left
            // over, so the rate does not drift. At 100 Hz the gap is 441 samples, varied between
            // about 397 and 485.
            untilSlip += kSampleRate / rate * rng.range(0.9, 1.1);
        }
        const double y = low.bandpass(pulse) + 0.7 * mid.bandpass(pulse) + 0.35 * high.bandpass(pulse);
        out[i] = soft.process(y) * bump(t, seconds);
    }
    return out;
}

Signal sweptNoise(double seconds, double fromHz, double toHz, double q, double riseSeconds, Random& rng) {
    Signal out(static_cast<std::size_t>(frames(seconds)), 0.0);
    Svf band(fromHz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        band.set(fromHz * std::pow(toHz / fromHz, t / seconds), q);
        // The fall takes whatever time the rise leaves, so `riseSeconds` must be shorter than
        // `seconds`: 0.8 s with a 0.45 s rise falls over 0.35 s.
        const double env = t < riseSeconds ? smoothRise(t, riseSeconds) : 1.0 - smoothRise(t - riseSeconds, seconds - riseSeconds);
        out[i] = band.bandpass(rng.bipolar()) * env;
    }
    return out;
}

Signal thump(double seconds, double fromHz, double toHz, double t60) {
    Signal out(static_cast<std::size_t>(frames(seconds)), 0.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops much faster than the sound dies. From 140 to 85 Hz with a `t60` of 0.3,
        // it is down to about 105 Hz after 0.075 s.
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / (t60 * 0.25));
        // Phase is summed in cycles because the frequency changes; multiplying the current
        // frequency by the time would bend the pitch wrongly.
        phase += hz / kSampleRate;
        out[i] = std::sin(kTwoPi * phase) * decay60(t, t60) * smoothRise(t, 0.002);
    }
    return out;
}

Signal softBeep(double hz, double seconds) {
    Signal out(static_cast<std::size_t>(frames(seconds)), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The closing fade covers the last 20 ms. Before that its argument is negative, where
        // smoothRise has to give 0 for the tone to stay at full level.
        out[i] = (std::sin(kTwoPi * hz * t) + 0.12 * std::sin(kTwoPi * 2.0 * hz * t)) * smoothRise(t, 0.008) *
                 (1.0 - smoothRise(t - (seconds - 0.02), 0.02));
    }
    return out;
}

// The order matters. Removing DC moves the peaks, so it comes first; the limiter's knee is a
// fraction of full scale, so the peak is brought to 0 dB before it. Limiting and fading can both
// lower the peak, hence the second normalization.
void finishEffect(Signal& s, double peakDb, double fadeOutSeconds) {
    removeDc(s, false);
    normalizePeak(s, 0.0);
    softLimit(s, 0.7, 0.98);
    fadeEdges(s, 0.004, fadeOutSeconds);
    normalizePeak(s, peakDb);
    const double level = rms(s);
    // The ceiling of -20 dB is a gain of 0.1, so an RMS of 0.2 halves the sound and its peak ends
    // 6 dB under `peakDb`. Silence has level 0 and never reaches the division.
    if (level > dbToGain(kEffectRmsCeilingDb)) scale(s, dbToGain(kEffectRmsCeilingDb) / level);
}

// A fade would leave a dip at every repeat, so the ends are left alone. No RMS ceiling applies
// here, so `peakDb` alone sets the loudness.
void finishLoopingEffect(Signal& s, double peakDb) {
    removeDc(s, true);
    normalizePeak(s, 0.0);
    softLimit(s, 0.6, 0.95);
    normalizePeak(s, peakDb);
}

}  // namespace pr::synth
