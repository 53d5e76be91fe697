#include "instruments/PluckedString.h"

#include <algorithm>
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"

namespace pr::synth {
namespace {

/// Pitch offset in semitones at time t, following the bends in order.
double bendAt(const StringPluck& p, double t) {
    double offset = p.startSemitones;
    for (const StringPluck::Bend& b : p.bends) {
        if (t <= b.at) break;
        const double k = b.over > 0.0 ? std::min(1.0, (t - b.at) / b.over) : 1.0;
        const double eased = k * k * (3.0 - 2.0 * k);
        offset = offset + (b.semitones - offset) * eased;
        if (k < 1.0) break;
    }
    return offset;
}

/// The initial shape of the string: filtered noise with the pick position's
/// comb notch (plucking at 1/n of the string silences every n-th harmonic).
Signal excitation(const StringPluck& p, int length, Random& rng) {
    OnePoleLowpass soften(800.0 + 9000.0 * p.brightness * (0.4 + 0.6 * p.velocity));
    Signal raw(static_cast<std::size_t>(length));
    for (double& x : raw) x = soften.process(rng.bipolar());
    const int notch = std::max(1, static_cast<int>(std::lround(p.pickPosition * length)));
    Signal e(raw.size());
    for (int i = 0; i < length; ++i) e[i] = raw[i] - (i >= notch ? raw[i - notch] : 0.0);
    double mean = 0.0;
    for (double x : e) mean += x;
    mean /= length;
    const double norm = std::max(1e-9, peak(e));
    for (double& x : e) x = (x - mean) / norm * p.velocity;
    return e;
}

/// Four-point Lagrange read of a circular history at a fractional delay.
double readDelayed(const Signal& h, long writePos, double delay) {
    const long size = static_cast<long>(h.size());
    const double pos = static_cast<double>(writePos) - delay;
    const long i = static_cast<long>(std::floor(pos));
    const double f = pos - i;
    auto at = [&](long k) { return h[static_cast<std::size_t>(((k % size) + size) % size)]; };
    const double ym1 = at(i - 1), y0 = at(i), y1 = at(i + 1), y2 = at(i + 2);
    return y0 + f * (y1 - ym1 * (1.0 / 3.0) - y0 * 0.5 - y2 * (1.0 / 6.0)) +
           f * f * ((ym1 + y1) * 0.5 - y0) + f * f * f * ((y2 - ym1) * (1.0 / 6.0) + (y0 - y1) * 0.5);
}

/// A flat bridge (a sitar's jawari) lets the string graze it on every swing.
/// That grazing is a hard, level-independent distortion, so it is modelled
/// on the note normalised by its own envelope: the sizzle lasts as long as
/// the note. Its bright band sinks slowly as the note dies away.
void addBridgeBuzz(Signal& note, double amount) {
    double envelope = 1e-4;
    const double attack = 1.0 - std::exp(-1.0 / (0.002 * kSampleRate));
    const double release = 1.0 - std::exp(-1.0 / (0.08 * kSampleRate));
    OnePoleHighpass lowCut(900.0);
    Svf band(3500.0, 1.8);
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double x = note[i];
        const double a = std::fabs(x);
        envelope += (a > envelope ? attack : release) * (a - envelope);
        const double t = static_cast<double>(i) / kSampleRate;
        band.set(1400.0 + 2600.0 * std::exp(-t / 0.5), 1.8);
        const double grazed = std::max(-0.3, std::tanh(3.0 * x / (envelope + 1e-4)));  // one-sided: the bridge is on one side
        note[i] = x + amount * 0.35 * envelope * band.bandpass(lowCut.process(grazed));
    }
}

}  // namespace

Signal pluckString(const StringPluck& p, Random& rng) {
    const long n = frames(p.seconds);
    Signal out(static_cast<std::size_t>(std::max(0L, n)), 0.0);
    const double basePeriod = kSampleRate / p.hz;
    const int excitationLength = static_cast<int>(std::lround(basePeriod));
    const Signal e = excitation(p, excitationLength, rng);

    // The loop's one-zero low-pass: its weight sets how fast the treble dies
    // and adds `s` samples of delay, taken off the delay line to stay in tune.
    const double s = 0.5 - 0.42 * std::clamp(p.brightness, 0.0, 1.0);
    Signal history(static_cast<std::size_t>(basePeriod * 2.5) + 16, 0.0);
    double prevDelayed = 0.0;
    long w = 0;
    for (long i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double hz = p.hz * std::pow(2.0, bendAt(p, t) / 12.0);
        const double period = kSampleRate / hz;
        const double loss = std::pow(10.0, -3.0 / (p.decaySeconds * hz));
        const double delay = std::max(3.0, period - s);
        const double delayed = readDelayed(history, w, delay);
        const double filtered = (1.0 - s) * delayed + s * prevDelayed;
        prevDelayed = delayed;
        double y = loss * filtered + (i < excitationLength ? e[static_cast<std::size_t>(i)] : 0.0);
        history[static_cast<std::size_t>(w)] = y;
        if (++w == static_cast<long>(history.size())) w = 0;
        double gain = smoothRise(t, 0.001);
        if (p.muteAt >= 0.0 && t > p.muteAt) gain *= 1.0 - smoothRise(t - p.muteAt, p.muteSeconds);
        out[static_cast<std::size_t>(i)] = y * gain;
    }
    if (p.buzz > 0.0) addBridgeBuzz(out, p.buzz);
    fadeEdges(out, 0.0, std::min(0.02, p.seconds * 0.25));
    return out;
}

}  // namespace pr::synth
