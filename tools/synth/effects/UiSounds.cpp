// Button and menu sounds: short, soft and musical, in the game's key.
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "core/Reverb.h"
#include "effects/EffectKit.h"
#include "effects/Effects.h"
#include "instruments/Modal.h"
#include "music/Score.h"

namespace pr::synth {

Signal clickSound() {
    Random rng(0xC11C);
    Signal s = woodKnock(1700.0, 0.7, rng);
    // Cuts the knock to 3969 frames. The cut can land on a ringing sample, and the 20 ms fade in
    // finishEffect brings that end down to silence.
    s.resize(static_cast<std::size_t>(frames(0.09)));
    mixInto(s, thump(0.05, 700.0, 500.0, 0.03), 0, 0.25);
    finishEffect(s, -9.0, 0.02);
    return s;
}

Signal dropSound() {
    // A bubble-like "bloop": a round tone that quickly bends upwards.
    Signal s = silence(0.28);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Rises from 260 to 740 Hz in the first 90 ms and then holds while the tone dies away.
        const double hz = 260.0 + 480.0 * smoothRise(t, 0.09);
        phase += hz / kSampleRate;
        const double env = smoothRise(t, 0.006) * decay60(t, 0.22);
        // The overtone uses twice the same running phase, so it stays exactly an octave above
        // through the bend.
        s[i] = (std::sin(kTwoPi * phase) + 0.15 * std::sin(2.0 * kTwoPi * phase)) * env;
    }
    finishEffect(s, -7.0, 0.03);
    return s;
}

Signal levelButtonSound() {
    Random rng(0x1E7E1);
    // Only a starting length: mixInto grows the buffer, as the second note begins at 0.085 s and
    // is asked to last 0.8 s.
    Signal s = silence(0.1);
    mixInto(s, chimeNote(pitch("G5"), 0.7, 0.7, rng), 0);
    mixInto(s, chimeNote(pitch("C6"), 0.8, 0.8, rng), frames(0.085));
    reverbOneShot(s, {0.75, 0.4, 0.15, 1.0, 0.01}, 0.25);
    finishEffect(s, -7.0, 0.12);
    return s;
}

Signal playButtonSound() {
    Random rng(0x9A1);
    Signal s = silence(0.2);
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    // Each note starts 75 ms after the one before and is struck a little harder, with velocity
    // going from 0.65 to 0.89, so the run leads up to its top note.
    for (int i = 0; i < 4; ++i) mixInto(s, chimeNote(pitch(notes[i]), 0.65 + 0.08 * i, 1.2, rng), frames(0.075 * i));
    mixInto(s, sparkleNote(pitch("C7"), 0.4, 1.0, rng), frames(0.24));
    mixInto(s, sparkleNote(pitch("G6"), 0.3, 0.9, rng), frames(0.30));
    reverbOneShot(s, {0.8, 0.35, 0.2, 1.0, 0.012}, 0.3);
    finishEffect(s, -5.0, 0.2);
    return s;
}

Signal lightButtonSound() {
    // A switch: a soft press, then the snap of the rocker.
    Random rng(0x119);
    Signal s = silence(0.12);
    Signal press = woodKnock(1300.0, 0.35, rng);
    press.resize(static_cast<std::size_t>(frames(0.04)));
    Signal snap = woodKnock(2300.0, 0.8, rng);
    snap.resize(static_cast<std::size_t>(frames(0.06)));
    mixInto(s, press, 0);
    // The snap starts at 28 ms while the press lasts until 40 ms, so the two overlap by 12 ms. It
    // ends at 88 ms, inside the 120 ms buffer.
    mixInto(s, snap, frames(0.028));
    finishEffect(s, -9.0, 0.02);
    return s;
}

Signal costumeButtonSound() {
    // A whoosh rising like a wand's swish, with glittering bells on top.
    Random rng(0xC057);
    Signal s = sweptNoise(0.8, 350.0, 4500.0, 1.2, 0.45, rng);
    // Turns down the whoosh alone; this has to happen before the bells are mixed into the same
    // buffer.
    scale(s, 0.35);
    static const int kPentatonic[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 14; ++i) {
        const double at = 0.08 + 0.06 * i + rng.range(0.0, 0.03);
        // The first seven bells start from C6 and the last seven from C7, following the whoosh
        // upwards. Notes therefore lie between 84 and 105.
        const int octave = i < 7 ? 84 : 96;
        // The argument of below has to match the number of entries in the scale table.
        const int midi = octave + kPentatonic[rng.below(5)];
        mixInto(s, sparkleNote(midi, rng.range(0.3, 0.7), 0.6, rng), frames(at), 0.35);
    }
    reverbOneShot(s, {0.82, 0.3, 0.25, 1.0, 0.015}, 0.35);
    finishEffect(s, -6.0, 0.2);
    return s;
}

Signal levelCompleteSound() {
    // "Ta-da!": a quick run up to a held, sparkling C major chord.
    Random rng(0x1C0);
    Signal s = silence(0.1);
    const char* run[] = {"C5", "E5", "G5", "C6", "A5", "C6"};
    const double at[] = {0.0, 0.11, 0.22, 0.33, 0.52, 0.63};
    for (int i = 0; i < 6; ++i) mixInto(s, chimeNote(pitch(run[i]), 0.7, 0.6, rng), frames(at[i]));
    // Five notes start together, so each is mixed at 0.6 to keep the chord from swamping the run
    // before it.
    for (const char* n : {"C5", "E5", "G5", "C6", "E6"}) mixInto(s, chimeNote(pitch(n), 0.75, 1.4, rng), frames(0.84), 0.6);
    mixInto(s, sparkleNote(pitch("G6"), 0.5, 1.1, rng), frames(0.84), 0.4);
    mixInto(s, sparkleNote(pitch("C7"), 0.45, 1.0, rng), frames(0.95), 0.35);
    // Velocity, hardness and noise keep the Strike defaults for this bass note.
    Strike low;
    low.hz = midiToHz(pitch("C4"));
    low.seconds = 1.2;
    mixInto(s, strike(low, marimbaModes(), rng), frames(0.84), 0.5);
    reverbOneShot(s, {0.82, 0.35, 0.2, 1.0, 0.012}, 0.2);
    // Fixes the length at 2.1 s after the reverb, whatever tail is there. The chord is asked to
    // ring until 0.84 + 1.4 = 2.24 s, so it is cut while sounding, and the 0.35 s fade from 1.75 s
    // onwards smooths that end. Trimming after finishEffect would cut the fade off instead.
    s.resize(static_cast<std::size_t>(frames(2.1)));
    finishEffect(s, -5.0, 0.35);
    return s;
}

}  // namespace pr::synth
