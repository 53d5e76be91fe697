/*
 * Basic operations on sample buffers: unit conversion, level measurement, mixing, fading, limiting
 * and DC removal. The editing functions change their buffer in place. Clips and loops need
 * different edges, so mixInto lengthens its target where mixCircular wraps round, and removeDc has
 * a mode for each.
 */
#include "core/Signal.h"

#include <algorithm>
#include <cmath>

namespace pr::synth {

long frames(double seconds) { return std::lround(seconds * kSampleRate); }

Signal silence(double seconds) { return Signal(static_cast<std::size_t>(std::max(0L, frames(seconds))), 0.0); }

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880; fractions give pitches in
// between.
double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double peak(const Signal& s) {
    double p = 0.0;
    for (double x : s) p = std::max(p, std::fabs(x));
    return p;
}

double rms(const Signal& s) {
    if (s.empty()) return 0.0;
    double sum = 0.0;
    for (double x : s) sum += x * x;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

void scale(Signal& s, double gain) {
    for (double& x : s) x *= gain;
}

// A silent buffer stays as it is, as there is no peak to divide by.
void normalizePeak(Signal& s, double db) {
    const double p = peak(s);
    if (p > 0.0) scale(s, dbToGain(db) / p);
}

// A negative start is moved to 0, which shifts src later rather than cutting its beginning.
void mixInto(Signal& dst, const Signal& src, long at, double gain) {
    if (at < 0) at = 0;
    const std::size_t end = static_cast<std::size_t>(at) + src.size();
    if (dst.size() < end) dst.resize(end, 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[static_cast<std::size_t>(at) + i] += src[i] * gain;
}

void mixCircular(Signal& dst, const Signal& src, long at, double gain) {
    const long n = static_cast<long>(dst.size());
    if (n == 0) return;
    // % keeps the sign of at, so n is added and the remainder taken again: -3 in a loop of 10
    // starts at 7.
    long pos = ((at % n) + n) % n;
    for (double x : src) {
        dst[static_cast<std::size_t>(pos)] += x * gain;
        if (++pos == n) pos = 0;
    }
}

void fadeEdges(Signal& s, double inSeconds, double outSeconds) {
    const long n = static_cast<long>(s.size());
    // Fades are cut to the buffer's length; where the two overlap, their gains multiply.
    const long in = std::min(n, frames(inSeconds));
    const long out = std::min(n, frames(outSeconds));
    for (long i = 0; i < in; ++i) s[i] *= 0.5 - 0.5 * std::cos(kPi * i / in);
    for (long i = 0; i < out; ++i) s[n - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * i / out);
    if (n > 0 && in > 0) s.front() = 0.0;
    if (n > 0 && out > 0) s.back() = 0.0;
}

void softLimit(Signal& s, double knee, double ceiling) {
    const double room = ceiling - knee;
    for (double& x : s) {
        const double a = std::fabs(x);
        if (a <= knee) continue;
        // The curve leaves the knee at slope 1 and never passes the ceiling. With knee 0.8 and
        // ceiling 1.0, an input of 1.0 becomes about 0.95. The knee must lie below the ceiling, or
        // room is no usable divisor.
        const double bent = knee + room * std::tanh((a - knee) / room);
        x = std::copysign(bent, x);
    }
}

void removeDc(Signal& s, bool circular) {
    // A 5 Hz one-pole high-pass; for loops a warm-up pass over the loop
    // settles the filter so the end joins the start.
    const double r = std::exp(-kTwoPi * 5.0 / kSampleRate);
    double prevIn = 0.0, prevOut = 0.0;
    auto run = [&](bool write) {
        for (double& x : s) {
            const double y = x - prevIn + r * prevOut;
            prevIn = x;
            prevOut = y;
            if (write) x = y;
        }
    };
    // The first run only carries prevIn and prevOut forward; the samples stay untouched until the
    // second.
    if (circular) run(false);
    run(true);
}

}  // namespace pr::synth
