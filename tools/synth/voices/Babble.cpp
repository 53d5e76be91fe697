/*
 * Synthesises a short babble from a line's vowel plan. A sawtooth with a little noise is softened
 * by a lowpass and fed to three parallel bandpass filters, whose centres glide from vowel to
 * vowel, and an envelope then shapes each syllable. The oscillator and filters carry their state
 * from sample to sample, so the output must be made in order.
 */
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/Envelope.h"
#include "core/Filters.h"
#include "core/Oscillators.h"
#include "core/Random.h"
#include "voices/Speech.h"

namespace pr::synth {
namespace {

struct Formants {
    double f1, f2, f3;
};

Formants vowel(char v) {
    switch (v) {
        case 'a': return {800.0, 1250.0, 2600.0};
        case 'e': return {520.0, 1900.0, 2600.0};
        case 'i': return {320.0, 2350.0, 3000.0};
        case 'o': return {520.0, 900.0, 2450.0};
        default: return {360.0, 850.0, 2300.0};  // u
    }
}

}  // namespace

Signal babble(const VoiceLine& line) {
    std::vector<char> vowels;
    std::istringstream in(line.babbleVowels);
    for (std::string v; in >> v;) vowels.push_back(v[0]);
    // Keeps the count at one or more, as the length and index sums below subtract one from it.
    if (vowels.empty()) vowels.push_back('a');
    const bool high = line.babbleHz > 200.0;
    const double formantScale = high ? 1.15 : 1.0;
    const double syllable = 0.2, last = 0.38;
    // The last syllable is longer, with 0.05 s of room after it: "e o" lasts 0.2 + 0.38 + 0.05 =
    // 0.63 s.
    const double total = syllable * static_cast<double>(vowels.size() - 1) + last + 0.05;
    Signal out = silence(total);
    // Seeding from the pitch gives a line the same noise on every run.
    Random rng(static_cast<std::uint64_t>(line.babbleHz * 1000.0));
    BlepSaw glottis;
    OnePoleLowpass tilt(1800.0);
    Svf f1, f2, f3;
    Svf breathy(2200.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The clamp keeps the longer last syllable, and the room after it, on the final vowel.
        const std::size_t index = std::min(vowels.size() - 1, static_cast<std::size_t>(t / syllable));
        const double into = t - syllable * static_cast<double>(index);
        const double length = index + 1 == vowels.size() ? last : syllable;
        // Glide smoothly between neighbouring vowels.
        const Formants a = vowel(vowels[index]);
        const Formants b = index + 1 < vowels.size() ? vowel(vowels[index + 1]) : a;
        // The glide takes the last 40% of a syllable: in one of 0.2 s it starts at 0.12 s and
        // arrives as the next begins.
        const double g = smoothRise(into - length * 0.6, length * 0.4);
        f1.set((a.f1 + (b.f1 - a.f1) * g) * formantScale, 8.0);
        f2.set((a.f2 + (b.f2 - a.f2) * g) * formantScale, 10.0);
        f3.set((a.f3 + (b.f3 - a.f3) * g) * formantScale, 10.0);
        // A happy lilt: up across the phrase, then a final fall.
        const double lilt = 1.0 + 0.18 * std::sin(kPi * t / total) - 0.12 * smoothRise(t - (total - last), last);
        const double x = tilt.process(glottis.next(line.babbleHz * lilt)) + 0.04 * rng.bipolar();
        const double y = f1.bandpass(x) + 0.5 * f2.bandpass(x) + 0.2 * f3.bandpass(x);
        // Syllables dip into each other (as a consonant would close the
        // mouth) without ever stepping, and each opens with a breath.
        const bool first = index == 0, final = index + 1 == vowels.size();
        // Neighbouring syllables meet at this same level, so there is no jump at the join; only
        // the phrase's outer ends go down to zero.
        const double floor = 0.12;
        const double open = (first ? 0.0 : floor) + (1.0 - (first ? 0.0 : floor)) * smoothRise(into, 0.05);
        const double close = 1.0 - (1.0 - (final ? 0.0 : floor)) * smoothRise(into - (length - 0.05), 0.05);
        const double breath = breathy.bandpass(rng.bipolar()) * 0.06 * (1.0 - smoothRise(into, 0.04)) * smoothRise(into, 0.01);
        out[i] = y * open * close + breath;
    }
    return out;
}

}  // namespace pr::synth
