#include <algorithm>
#include <cmath>

#include "core/Filters.h"
#include "voices/Speech.h"

namespace pr::synth {

void finishVoice(Signal& voice) {
    // Trim what is quieter than -45 dB of the peak at both ends, keeping a
    // few milliseconds of breath.
    const double threshold = peak(voice) * dbToGain(-45.0);
    std::size_t first = 0, last = voice.size();
    while (first < voice.size() && std::fabs(voice[first]) < threshold) ++first;
    while (last > first && std::fabs(voice[last - 1]) < threshold) --last;
    const std::size_t margin = static_cast<std::size_t>(frames(0.01));
    first = first > margin ? first - margin : 0;
    last = std::min(voice.size(), last + margin);
    voice = Signal(voice.begin() + static_cast<long>(first), voice.begin() + static_cast<long>(last));
    OnePoleHighpass rumble(90.0);
    for (double& x : voice) x = rumble.process(x);
    normalizePeak(voice, 0.0);
    softLimit(voice, 0.6, 0.95);
    fadeEdges(voice, 0.006, 0.04);
    // Peaks at -4 dBFS, but a long open vowel ("Wheee!") is held back to
    // the same overall loudness as the other lines.
    normalizePeak(voice, -4.0);
    const double level = rms(voice);
    if (level > dbToGain(-19.0)) scale(voice, dbToGain(-19.0) / level);
}

}  // namespace pr::synth
