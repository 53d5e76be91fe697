#pragma once
// Everything musical shares one tempo and metre, so the instrument loops
// and the music can be layered freely: 100 beats a minute in 4/4.
#include <cmath>

namespace pr::synth {

inline constexpr double kBeatsPerMinute = 100.0;
inline constexpr long kFramesPerBeat = 26460;  // 44100 * 60 / 100, exact
inline constexpr int kBeatsPerBar = 4;
inline constexpr long kFramesPerBar = kFramesPerBeat * kBeatsPerBar;
/// The instrument loops are four bars: 9.6 s = 423360 frames.
inline constexpr int kLoopBars = 4;
inline constexpr long kLoopFrames = kFramesPerBar * kLoopBars;

inline constexpr double kSecondsPerBeat = 60.0 / kBeatsPerMinute;

inline long beatFrame(double beat) { return std::lround(beat * kFramesPerBeat); }
inline double beatSeconds(double beats) { return beats * kSecondsPerBeat; }

}  // namespace pr::synth
