#pragma once
// Shared finishing for anything that loops: everything that shapes the
// sound runs circularly, so the seam stays invisible.
#include "core/Reverb.h"
#include "core/Signal.h"

namespace pr::synth {

/// A silent loop of the instrument-loop length.
Signal emptyLoop();

/// Adds a note starting at `beat` (wrapping past the end) into `loop`.
void placeNote(Signal& loop, const Signal& note, double beat, double gain = 1.0);

/// DC removal, room reverb and soft limiting, all circular; then the level:
/// every loop is brought to the same loudness (kLoopLoudnessDb) unless that
/// would push its peak past kLoopPeakDb.
void finishLoop(Signal& loop, const ReverbSettings& room);

/// Highest peak of any instrument loop: six of them together stay clear of
/// clipping.
inline constexpr double kLoopPeakDb = -12.0;
/// Common loudness (RMS above the bass, in dBFS) the loops are matched to.
inline constexpr double kLoopLoudnessDb = -30.0;

/// RMS of the signal above about 150 Hz: close enough to how loud a loop
/// seems on small speakers, where the bass hardly counts.
double loudness(const Signal& s);

}  // namespace pr::synth
