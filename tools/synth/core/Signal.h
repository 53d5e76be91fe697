#pragma once
// Mono sample buffers and the handful of level and timing helpers every
// sound is built from. Samples are doubles in [-1, 1] at 44100 Hz.
#include <cstddef>
#include <vector>

namespace pr::synth {

using Signal = std::vector<double>;

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

/// Number of frames in `seconds` (rounded to the nearest frame).
long frames(double seconds);
/// A silent buffer `seconds` long.
Signal silence(double seconds);

double dbToGain(double db);
/// Frequency of a (possibly fractional) MIDI note number; 69 is A4 = 440 Hz.
double midiToHz(double midi);

double peak(const Signal& s);
double rms(const Signal& s);
void scale(Signal& s, double gain);
/// Scales so that the loudest sample sits at `db` dBFS (no-op on silence).
void normalizePeak(Signal& s, double db);

/// Adds `src * gain` into `dst` starting at frame `at`, growing `dst` as needed.
void mixInto(Signal& dst, const Signal& src, long at, double gain = 1.0);
/// Adds `src * gain` into the loop `dst` starting at frame `at`; whatever runs
/// past the end wraps to the start, so tails ring on across the seam.
void mixCircular(Signal& dst, const Signal& src, long at, double gain = 1.0);

/// Raised-cosine fade in and out so a clip starts and ends in silence.
void fadeEdges(Signal& s, double inSeconds, double outSeconds);
/// Smooth saturation that leaves quiet material untouched and bends peaks
/// above `knee` (a fraction of full scale) gently towards `ceiling`.
void softLimit(Signal& s, double knee, double ceiling);
/// Removes the DC offset (a very low high-pass, run circularly for loops).
void removeDc(Signal& s, bool circular);

}  // namespace pr::synth
