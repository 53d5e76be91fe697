#pragma once
// Building blocks shared by the sound effects: knocks, creaks, clinks,
// swept noise, and the finishing every effect gets.
#include <vector>

#include "core/Random.h"
#include "core/Signal.h"

namespace pr::synth {

/// A knock on wood: a few quickly dying modes and a short tick of noise.
/// `hz` sets the size of the panel (lower is bigger).
Signal woodKnock(double hz, double velocity, Random& rng);

/// A glassy clink: bright, inharmonic, ringing briefly.
Signal glassClink(double hz, double velocity, Random& rng);

/// A bell note for chimes and jingles (celesta-like, MIDI pitch).
Signal chimeNote(int midi, double velocity, double seconds, Random& rng);
/// A glockenspiel note, for sparkles.
Signal sparkleNote(int midi, double velocity, double seconds, Random& rng);

/// Stick-slip friction (hinges, ropes): a train of tiny slips whose rate
/// glides from `startHz` to `endHz`, ringing resonances around `bodyHz`.
Signal creak(double seconds, double startHz, double endHz, double bodyHz, Random& rng);

/// Noise through a band-pass whose centre glides (exponentially) from
/// `fromHz` to `toHz`, under a smooth swell (rise then fall).
Signal sweptNoise(double seconds, double fromHz, double toHz, double q, double riseSeconds, Random& rng);

/// A sine "thump" whose pitch drops from `fromHz` to `toHz` while it dies.
Signal thump(double seconds, double fromHz, double toHz, double t60);

/// A plain tone with soft edges (beeps).
Signal softBeep(double hz, double seconds);

/// Finishing for one-shots: DC removed, edges faded so they start and end
/// in silence, peak set to `peakDb` -- unless that would make a dense sound
/// louder overall than kEffectRmsCeilingDb, which keeps the set even.
void finishEffect(Signal& s, double peakDb, double fadeOutSeconds = 0.03);
inline constexpr double kEffectRmsCeilingDb = -20.0;
/// Finishing for looping effects: all circular, no fades.
void finishLoopingEffect(Signal& s, double peakDb);

}  // namespace pr::synth
