// Kitchen sounds: the fridge, the microwave and a hungry character munching.
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "core/Oscillators.h"
#include "effects/EffectKit.h"
#include "effects/Effects.h"

namespace pr::synth {

Signal fridgeOpenSound() {
    // The rubber seal lets go with a soft pop, air rushes, bottles chink.
    Random rng(0xF01);
    Signal s = silence(0.75);
    mixInto(s, thump(0.12, 170.0, 70.0, 0.08), frames(0.01), 0.9);
    Signal pop = sweptNoise(0.05, 900.0, 400.0, 0.9, 0.005, rng);
    mixInto(s, pop, frames(0.01), 0.6);
    Signal air = sweptNoise(0.5, 500.0, 1500.0, 0.6, 0.15, rng);
    mixInto(s, air, frames(0.04), 0.12);
    mixInto(s, glassClink(1900.0, 0.35, rng), frames(0.11));
    mixInto(s, glassClink(2400.0, 0.25, rng), frames(0.16));
    finishEffect(s, -7.0, 0.1);
    return s;
}

Signal fridgeCloseSound() {
    // A heavy, padded thud, the seal sucking shut, and a jiggle of bottles.
    Random rng(0xF02);
    Signal s = silence(0.55);
    mixInto(s, thump(0.35, 120.0, 60.0, 0.22), 0, 1.0);
    Signal muffled = sweptNoise(0.08, 500.0, 250.0, 0.7, 0.004, rng);
    mixInto(s, muffled, 0, 0.7);
    mixInto(s, woodKnock(260.0, 0.5, rng), 0, 0.5);
    mixInto(s, glassClink(2100.0, 0.2, rng), frames(0.06));
    mixInto(s, glassClink(2650.0, 0.15, rng), frames(0.1));
    finishEffect(s, -6.0, 0.08);
    return s;
}

Signal microwaveOpenSound() {
    // The latch: a plastic click and the little spring behind it.
    Random rng(0x3A1);
    Signal s = silence(0.35);
    mixInto(s, woodKnock(2100.0, 0.8, rng), 0);
    mixInto(s, woodKnock(900.0, 0.4, rng), frames(0.018));
    Signal spring = silence(0.25);
    for (std::size_t i = 0; i < spring.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        spring[i] = std::sin(kTwoPi * (1250.0 + 40.0 * std::sin(kTwoPi * 18.0 * t)) * t) * decay60(t, 0.15) * smoothRise(t, 0.002);
    }
    mixInto(s, spring, frames(0.02), 0.12);
    finishEffect(s, -8.0, 0.06);
    return s;
}

Signal microwaveCloseSound() {
    // Door shut (thud and latch), then a friendly beep.
    Random rng(0x3A2);
    Signal s = silence(0.7);
    mixInto(s, thump(0.18, 200.0, 110.0, 0.12), 0, 0.7);
    mixInto(s, woodKnock(1900.0, 0.7, rng), frames(0.004));
    mixInto(s, softBeep(1318.5, 0.16), frames(0.32), 0.45);
    finishEffect(s, -7.0, 0.05);
    return s;
}

Signal eatingSound() {
    // Munch, munch, munch: each bite a crunch of tiny snaps and a happy "mm".
    Random rng(0xEA7);
    Signal s = silence(1.05);
    for (int bite = 0; bite < 3; ++bite) {
        const double at = 0.02 + 0.3 * bite;
        for (int g = 0; g < 9; ++g) {
            const double toHz = rng.range(900.0, 2000.0);
            const double fromHz = rng.range(1500.0, 3500.0);
            const Signal grain = sweptNoise(0.018, fromHz, toHz, 1.5, 0.002, rng);
            const double gain = rng.range(0.4, 1.0);
            const double offset = rng.range(0.0, 0.07);
            mixInto(s, grain, frames(at + offset), gain);
        }
        Signal hum = silence(0.2);
        BlepSaw voice;
        Svf mouth(550.0, 1.2);
        for (std::size_t i = 0; i < hum.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            hum[i] = mouth.lowpass(voice.next(190.0 + 25.0 * bump(t, 0.2))) * bump(t, 0.2);
        }
        mixInto(s, hum, frames(at + 0.05), 0.35);
    }
    finishEffect(s, -6.0, 0.06);
    return s;
}

}  // namespace pr::synth
