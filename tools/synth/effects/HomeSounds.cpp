// Sounds of the house: candles, the fireplace, the lantern, doors and the
// pendulum clock.
#include <array>
#include <cmath>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "core/Reverb.h"
#include "effects/EffectKit.h"
#include "effects/Effects.h"

namespace pr::synth {
namespace {

/// Smooth, loop-periodic flicker in about [0, 1]: a few slow sines whose
/// periods divide the loop length exactly.
double flicker(double t, double loopSeconds, const std::array<double, 4>& phases) {
    double v = 0.0;
    static constexpr std::array<int, 4> kCycles{1, 2, 3, 5};
    for (std::size_t k = 0; k < kCycles.size(); ++k) v += std::sin(kTwoPi * (kCycles[k] * t / loopSeconds + phases[k])) / (k + 1.0);
    return 0.5 + 0.3 * v;
}

/// One crackle: a sharp, small pop ringing a short resonance.
Signal crackle(double size, Random& rng) {
    Signal s = silence(0.03);
    const double q = rng.range(2.0, 5.0);
    const double hz = rng.range(1400.0, 4200.0);
    Svf ring(hz, q);
    OnePoleLowpass soft(6500.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = (i < 3 ? rng.bipolar() * 2.0 : rng.bipolar() * 0.15) * decay60(t, 0.012);
        s[i] = soft.process(ring.bandpass(x)) * size;
    }
    return s;
}

}  // namespace

Signal candleOnSound() {
    // The wick catching: a soft, low "fwump" of air that opens and settles.
    Random rng(0xCA1);
    Signal s = silence(0.6);
    Svf body(300.0, 0.8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        body.set(250.0 + 1300.0 * bump(t, 0.5), 0.8);
        s[i] = body.lowpass(rng.bipolar()) * smoothRise(t, 0.035) * decay60(t, 0.5);
    }
    mixInto(s, thump(0.35, 140.0, 85.0, 0.3), 0, 0.35);
    finishEffect(s, -8.0, 0.08);
    return s;
}

Signal candleOffSound() {
    // A little breath: "pff".
    Random rng(0xCA0);
    Signal s = sweptNoise(0.3, 1400.0, 700.0, 0.7, 0.03, rng);
    OnePoleLowpass soft(3000.0);
    for (double& x : s) x = soft.process(x);
    finishEffect(s, -11.0, 0.06);
    return s;
}

Signal fireSound() {
    constexpr double kLoop = 3.0;
    Random rng(0xF12E);
    Signal s = silence(kLoop);
    // The roar: deep filtered noise breathing with the flames.
    Signal roar(s.size());
    for (double& x : roar) x = rng.bipolar();
    Svf deep(380.0, 0.6);
    filterCircular(roar, [&](double x) { return deep.lowpass(x); });
    Signal hiss(s.size());
    for (double& x : hiss) x = rng.bipolar();
    Svf airy(2600.0, 0.8);
    filterCircular(hiss, [&](double x) { return airy.bandpass(x); });
    const std::array<double, 4> phasesA{rng.uniform(), rng.uniform(), rng.uniform(), rng.uniform()};
    const std::array<double, 4> phasesB{rng.uniform(), rng.uniform(), rng.uniform(), rng.uniform()};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s[i] = roar[i] * 1.6 * flicker(t, kLoop, phasesA) + hiss[i] * 0.05 * flicker(t, kLoop, phasesB);
    }
    // Crackles: mostly tiny, now and then a proper pop, sometimes in pairs.
    for (int i = 0; i < 34; ++i) {
        const double at = rng.uniform() * kLoop;
        const double size = rng.chance(0.15) ? rng.range(0.6, 1.0) : rng.range(0.1, 0.35);
        mixCircular(s, crackle(size, rng), frames(at));
        if (rng.chance(0.3)) {
            const double echoAt = at + rng.range(0.01, 0.04);
            mixCircular(s, crackle(size * 0.5, rng), frames(echoAt));
        }
    }
    finishLoopingEffect(s, -13.0);
    return s;
}

Signal lanternSound() {
    // The glass ticks as it is touched, then the flame's warm hum swells.
    Random rng(0x1A7);
    Signal s = silence(1.4);
    mixInto(s, glassClink(2350.0, 0.7, rng), 0);
    mixInto(s, glassClink(2950.0, 0.35, rng), frames(0.07));
    Signal hum = silence(1.3);
    for (std::size_t i = 0; i < hum.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double wobble = 1.0 + 0.08 * std::sin(kTwoPi * 3.0 * t);
        hum[i] = (std::sin(kTwoPi * 220.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t) + 0.25 * std::sin(kTwoPi * 440.0 * t)) *
                 bump(t, 1.3) * wobble;
    }
    mixInto(s, hum, frames(0.1), 0.12);
    reverbOneShot(s, {0.72, 0.45, 0.12, 1.0, 0.008}, 0.1);
    finishEffect(s, -8.0, 0.1);
    return s;
}

Signal woodenDoorSound() {
    // A long, low creak as it swings, then it knocks shut.
    Random rng(0xD002);
    Signal s = creak(0.85, 55.0, 140.0, 520.0, rng);
    scale(s, 1.0 / std::max(1e-9, peak(s)) * 0.6);
    mixInto(s, woodKnock(180.0, 1.0, rng), frames(0.9));
    mixInto(s, thump(0.3, 110.0, 70.0, 0.2), frames(0.9), 0.6);
    mixInto(s, woodKnock(240.0, 0.35, rng), frames(0.99));
    reverbOneShot(s, {0.7, 0.5, 0.1, 1.0, 0.006}, 0.1);
    finishEffect(s, -6.0, 0.08);
    return s;
}

Signal cabinetSound() {
    // A short squeak of a small hinge, then the little door clacks.
    Random rng(0xCAB);
    Signal s = creak(0.28, 160.0, 260.0, 900.0, rng);
    scale(s, 1.0 / std::max(1e-9, peak(s)) * 0.45);
    mixInto(s, woodKnock(420.0, 0.9, rng), frames(0.3));
    mixInto(s, woodKnock(1400.0, 0.3, rng), frames(0.305));
    finishEffect(s, -7.0, 0.06);
    return s;
}

Signal clockSound() {
    // Tick, tock, tick, tock: every half second, spaced so it also repeats
    // evenly if it is played again straight away.
    Random rng(0xC10C);
    Signal s = silence(2.0);
    for (int i = 0; i < 4; ++i) {
        const bool tick = i % 2 == 0;
        const double at = 0.01 + 0.5 * i;
        mixInto(s, woodKnock(tick ? 1500.0 : 1050.0, tick ? 0.75 : 0.85, rng), frames(at));
        mixInto(s, glassClink(tick ? 3300.0 : 2600.0, 0.18, rng), frames(at));
    }
    s.resize(static_cast<std::size_t>(frames(2.0)));
    finishEffect(s, -8.0, 0.02);
    return s;
}

}  // namespace pr::synth
