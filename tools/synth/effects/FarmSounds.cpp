// Outdoor sounds: the horse, the cart and the playground swing.
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "core/Oscillators.h"
#include "core/Reverb.h"
#include "effects/EffectKit.h"
#include "effects/Effects.h"
#include "instruments/Modal.h"

namespace pr::synth {
namespace {

/// The snort: air blown through floppy lips, a fast flutter.
Signal snort(Random& rng) {
    Signal s = silence(0.42);
    Svf nose(700.0, 0.9);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double flutter = 0.55 + 0.45 * std::sin(kTwoPi * 28.0 * t);
        s[i] = nose.lowpass(rng.bipolar()) * flutter * bump(t, 0.42);
    }
    return s;
}

/// The whinny: a voiced cry that jumps up and trembles down.
Signal whinny(Random& rng) {
    constexpr double kLength = 1.0;
    Signal s = silence(kLength);
    BlepSaw voice(rng.uniform());
    Svf f1(700.0, 5.0), f2(1800.0, 6.0), f3(2900.0, 6.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double k = t / kLength;
        const double contour = 560.0 + 380.0 * smoothRise(t, 0.08) - 420.0 * smoothRise(t - 0.12, 0.8);
        const double trill = std::pow(2.0, 1.4 * std::sin(kTwoPi * 11.0 * t) * smoothRise(t - 0.1, 0.2) / 12.0);
        const double x = voice.next(contour * trill);
        f1.set(750.0 - 250.0 * k, 5.0);
        f2.set(2000.0 - 700.0 * k, 6.0);
        const double y = f1.bandpass(x) + 0.6 * f2.bandpass(x) + 0.25 * f3.bandpass(x);
        s[i] = y * smoothRise(t, 0.05) * (1.0 - smoothRise(t - 0.55, 0.45));
    }
    return s;
}

/// A hollow hoof on hard ground.
Signal hoof(double hz, double velocity, Random& rng) {
    static const std::vector<Mode> hollow{{1.0, 1.0, 0.07}, {1.62, 0.5, 0.045}, {2.9, 0.2, 0.025}};
    Strike st;
    st.hz = hz;
    st.seconds = 0.15;
    st.velocity = velocity;
    st.hardness = 0.6;
    st.noise = 0.6;
    return strike(st, hollow, rng);
}

}  // namespace

Signal horseSnortSound() {
    Random rng(0x4025E);
    Signal s = snort(rng);
    mixInto(s, whinny(rng), frames(0.38), 0.7);
    reverbOneShot(s, {0.7, 0.5, 0.1, 1.0, 0.01}, 0.1);
    finishEffect(s, -8.0, 0.08);
    return s;
}

Signal hoofSound() {
    Random rng(0x400F);
    Signal s = silence(0.8);
    const double at[] = {0.0, 0.15, 0.42, 0.57};
    for (int i = 0; i < 4; ++i) mixInto(s, hoof(i % 2 == 0 ? 980.0 : 660.0, i % 2 == 0 ? 0.75 : 0.95, rng), frames(at[i] + 0.003));
    finishEffect(s, -6.0, 0.05);
    return s;
}

Signal cartMoveSound() {
    // Wooden wheels rolling: a low rumble, a bump each quarter turn, and a
    // rattle of the boards. Everything repeats exactly every 2 s.
    constexpr double kLoop = 2.0;
    Random rng(0xCA27);
    Signal s = silence(kLoop);
    for (double& x : s) x = rng.bipolar();
    Svf rumble(180.0, 0.7);
    filterCircular(s, [&](double x) { return rumble.lowpass(x); });
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s[i] *= 1.4 * (0.75 + 0.25 * std::sin(kTwoPi * 4.0 * t / kLoop));
    }
    for (int bumpIndex = 0; bumpIndex < 8; ++bumpIndex) {
        const double at = bumpIndex * kLoop / 8.0 + rng.range(0.0, 0.01);
        mixCircular(s, woodKnock(bumpIndex % 2 == 0 ? 150.0 : 175.0, bumpIndex % 2 == 0 ? 0.55 : 0.4, rng), frames(at), 0.8);
    }
    for (int i = 0; i < 24; ++i) {
        const double at = rng.uniform() * kLoop;
        const double velocity = rng.range(0.05, 0.15);
        const double hz = rng.range(500.0, 900.0);
        mixCircular(s, woodKnock(hz, velocity, rng), frames(at), 0.6);
    }
    finishLoopingEffect(s, -12.0);
    return s;
}

Signal cartDoorSound() {
    // The little latch, then the board door clacks into its frame.
    Random rng(0xCAD);
    Signal s = silence(0.4);
    mixInto(s, woodKnock(1700.0, 0.35, rng), 0);
    mixInto(s, woodKnock(330.0, 1.0, rng), frames(0.035));
    mixInto(s, woodKnock(380.0, 0.35, rng), frames(0.105));
    finishEffect(s, -6.0, 0.05);
    return s;
}

Signal swingSound() {
    // One full swing every 2 s: the chains creak at each end of the arc and
    // the air hushes past at the bottom.
    constexpr double kLoop = 2.0;
    Random rng(0x5E1);
    Signal s = silence(kLoop);
    Signal air(s.size());
    for (double& x : air) x = rng.bipolar();
    Svf hush(650.0, 0.8);
    filterCircular(air, [&](double x) { return hush.bandpass(x); });
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kLoop / kSampleRate;
        const double passing = 0.5 - 0.5 * std::cos(kTwoPi * 2.0 * t);  // twice a loop
        s[i] = air[i] * 0.05 * passing * passing;
    }
    Signal forward = creak(0.42, 300.0, 430.0, 1100.0, rng);
    Signal back = creak(0.42, 420.0, 280.0, 1000.0, rng);
    const double level = 0.5 / std::max(1e-9, std::max(peak(forward), peak(back)));
    mixCircular(s, forward, frames(0.3), level);
    mixCircular(s, back, frames(1.3), level * 0.85);
    finishLoopingEffect(s, -9.0);
    return s;
}

}  // namespace pr::synth
