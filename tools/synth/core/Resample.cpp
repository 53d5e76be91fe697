/*
 * Computes each output sample as a weighted sum of the input samples around its position, using a
 * sinc kernel under a Hann window.
 */
#include "core/Resample.h"

#include <algorithm>
#include <cmath>

namespace pr::synth {

Signal resampleTo44100(const Signal& in, int fromRate) {
    if (fromRate == kSampleRate || in.empty()) return in;
    const double ratio = static_cast<double>(kSampleRate) / fromRate;
    const double cutoff = std::min(1.0, ratio);  // in input-rate Nyquist units
    constexpr int kHalfTaps = 24;
    // Downsampling widens the kernel: from 48000 Hz the cutoff is 0.91875 and the reach about 26.1
    // input samples each side.
    const double reach = kHalfTaps / cutoff;
    const long outCount = std::lround(static_cast<double>(in.size()) * ratio);
    Signal out(static_cast<std::size_t>(outCount), 0.0);
    const long last = static_cast<long>(in.size()) - 1;
    for (long i = 0; i < outCount; ++i) {
        const double centre = i / ratio;
        const long first = static_cast<long>(std::ceil(centre - reach));
        const long end = static_cast<long>(std::floor(centre + reach));
        double sum = 0.0;
        // Input beyond either end counts as silence.
        for (long j = std::max(0L, first); j <= std::min(last, end); ++j) {
            const double x = (j - centre) * cutoff;
            const double sinc = std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
            const double w = 0.5 + 0.5 * std::cos(kPi * (j - centre) / reach);  // Hann window
            // The cutoff factor offsets the wider kernel's larger sum, keeping the level
            // unchanged.
            sum += in[static_cast<std::size_t>(j)] * sinc * w * cutoff;
        }
        out[static_cast<std::size_t>(i)] = sum;
    }
    return out;
}

}  // namespace pr::synth
