#include "music/LoopMix.h"

#include <algorithm>
#include <cmath>

#include "core/Filters.h"
#include "music/Tempo.h"

namespace pr::synth {

Signal emptyLoop() { return Signal(static_cast<std::size_t>(kLoopFrames), 0.0); }

void placeNote(Signal& loop, const Signal& note, double beat, double gain) { mixCircular(loop, note, beatFrame(beat), gain); }

double loudness(const Signal& s) {
    Svf highpass(150.0, 0.707);
    double sum = 0.0;
    for (double x : s) {
        const double y = highpass.highpass(x);
        sum += y * y;
    }
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

void finishLoop(Signal& loop, const ReverbSettings& room) {
    removeDc(loop, true);
    reverbCircular(loop, room);
    // Round off the few highest transients so the level can sit a little
    // higher without any one hit sticking out.
    normalizePeak(loop, 0.0);
    softLimit(loop, 0.5, 0.95);
    const double byLoudness = dbToGain(kLoopLoudnessDb) / std::max(1e-9, loudness(loop));
    const double byPeak = dbToGain(kLoopPeakDb) / std::max(1e-9, peak(loop));
    scale(loop, std::min(byLoudness, byPeak));
}

}  // namespace pr::synth
