/*
 * Renders the background music from the section table into one looping mix. Each section's tune
 * goes into the lead part in one pass, then its chords are taken bar by bar to fill the backing,
 * bass and drums. Notes are placed by absolute beat from the start of the song and mixed in
 * circularly, so tails past the end ring into the first bar. The four parts are then weighted,
 * summed and finished as one signal.
 */
#include "music/Song.h"

#include <cmath>

#include "core/Filters.h"
#include "core/Reverb.h"
#include "instruments/Bass.h"
#include "instruments/Modal.h"
#include "instruments/Percussion.h"
#include "instruments/PluckedString.h"
#include "music/Score.h"
#include "music/SongScore.h"
#include "music/Tempo.h"

namespace pr::synth {
namespace {

constexpr int kBarsPerSection = 8;

// One full-length signal for each part, kept apart until the end so that each gets its own weight
// in the final mix.
struct Parts {
    explicit Parts(long length) : lead(length, 0.0), backing(length, 0.0), bass(length, 0.0), drums(length, 0.0) {}
    Signal lead, backing, bass, drums;
};

void place(Signal& part, const Signal& note, double beat, double gain) { mixCircular(part, note, beatFrame(beat), gain); }

Signal mallet(const std::vector<Mode>& modes, int midi, double velocity, double hardness, double seconds, Random& rng) {
    Strike s;
    s.hz = midiToHz(midi);
    s.seconds = seconds;
    s.velocity = velocity;
    s.hardness = hardness;
    s.noise = 0.15;
    return strike(s, modes, rng);
}

// Notes come back from the parser on absolute beats, since the section's start is passed in as the
// first beat.
void playLead(Parts& parts, const Section& section, double start, Random& rng) {
    for (const Note& n : parseTune(section.melody, start)) {
        // Accents the first and third beats of a bar. The exact comparison works because sections
        // start on multiples of 32 beats and the tune's lengths are multiples of a half, which a
        // double holds exactly.
        const double accent = std::fmod(n.beat, 2.0) == 0.0 ? 0.85 : 0.72;
        // Lets notes ring past their written length, with a floor for short ones: half a beat is
        // 0.3 + 0.8 = 1.1 s and is raised to 1.2 s, while three beats give 1.8 + 0.8 = 2.6 s.
        const double ring = std::max(1.2, beatSeconds(n.length) + 0.8);
        switch (section.lead) {
            case Lead::Celesta:
                place(parts.lead, mallet(celestaModes(), n.midi, accent, 0.45, ring, rng), n.beat, 1.0);
                break;
            case Lead::CelestaAndMarimba:
                place(parts.lead, mallet(celestaModes(), n.midi, accent, 0.45, ring, rng), n.beat, 0.8);
                place(parts.lead, mallet(marimbaModes(), n.midi - 12, accent, 0.4, ring, rng), n.beat, 0.55);
                break;
            case Lead::Marimba:
                place(parts.lead, mallet(marimbaModes(), n.midi, accent, 0.45, ring, rng), n.beat, 1.0);
                break;
            case Lead::CelestaAndBells:
                place(parts.lead, mallet(celestaModes(), n.midi, accent, 0.5, ring, rng), n.beat, 0.85);
                place(parts.lead, mallet(glockenspielModes(), n.midi + 12, accent, 0.4, ring + 0.5, rng), n.beat, 0.22);
                break;
        }
    }
}

/// Soft marimba rippling through the chord in eighths.
void playRipple(Signal& part, const Chord& c, double barStart, Random& rng) {
    static constexpr int kOrder[] = {0, 2, 1, 2, 0, 2, 1, 2};
    for (int i = 0; i < 8; ++i) {
        int midi = c.tones[static_cast<std::size_t>(kOrder[i])] + 12;
        // Keeps the ripple at or below G4, out of the tune's way: a chord tone of 57 goes up to 69
        // and is folded back to 57, while 55 stays at 67.
        if (midi > 67) midi -= 12;
        const double velocity = (i % 4 == 0 ? 0.55 : 0.4) * rng.range(0.9, 1.0);
        place(part, mallet(marimbaModes(), midi, velocity, 0.3, 0.9, rng), barStart + 0.5 * i, 0.5);
    }
}

/// Light plucked chords on the off-beats, like a ukulele.
void playPlucks(Signal& part, const Chord& c, double barStart, Random& rng) {
    for (double beat : {0.5, 1.5, 2.5, 3.5})
        for (std::size_t k = 0; k < c.tones.size(); ++k) {
            StringPluck p;
            const int tone = c.tones[k] + 12;
            // Low tones go up one more octave, so a tone of 55 is played as 67.
            p.hz = midiToHz(tone < 57 ? tone + 12 : tone);
            p.seconds = 0.45;
            p.decaySeconds = 1.2;
            p.brightness = 0.45;
            p.velocity = 0.5;
            p.muteAt = 0.3;
            // Each string follows the last by 0.012 beats, about 7 ms, which makes the chord a
            // quick strum.
            place(part, pluckString(p, rng), barStart + beat + 0.012 * static_cast<double>(k), 0.35);
        }
}

void playBass(Signal& part, const Chord& c, double barStart, bool walking) {
    // Drops the root an octave unless that would fall below C2 (36): a root of 48 becomes 36, but
    // 45 stays, as 33 is too low.
    const int root = c.root - 12 < 36 ? c.root : c.root - 12;
    if (!walking) {
        place(part, bassNote({midiToHz(root), beatSeconds(3.6), 0.8}), barStart, 1.0);
        return;
    }
    place(part, bassNote({midiToHz(root), beatSeconds(1.7), 0.85}), barStart, 1.0);
    // The walking bass answers the root with its fifth, seven semitones up, on the third beat.
    place(part, bassNote({midiToHz(root + 7), beatSeconds(1.7), 0.7}), barStart + 2.0, 1.0);
}

void playDrums(Signal& part, const Section& s, double barStart, Random& rng) {
    if (s.kick) {
        place(part, softKick(0.9), barStart, 1.0);
        place(part, softKick(0.7), barStart + 2.0, 1.0);
    }
    // Odd steps fall between the beats and are the louder ones.
    if (s.shaker)
        for (int i = 0; i < 8; ++i) place(part, shakerHit(i % 2 == 1 ? 0.9 : 0.45, rng), barStart + 0.5 * i, 1.0);
    if (s.backing == Backing::Plucks) place(part, woodBlock(900.0, 0.5, rng), barStart + 3.0, 0.6);
}

}  // namespace

Signal backgroundMusic() {
    // One generator with a fixed seed serves the lead, backing and drums in turn, so adding or
    // reordering calls that draw from it changes the later notes too.
    Random rng(0x5046);
    const auto& sections = songSections();
    // 105840 frames a bar * 8 bars * 4 sections = 3386880 frames, which is 76.8 s.
    const long length = kFramesPerBar * kBarsPerSection * static_cast<long>(sections.size());
    Parts parts(length);
    for (std::size_t si = 0; si < sections.size(); ++si) {
        const Section& s = sections[si];
        const double sectionStart = static_cast<double>(si * kBarsPerSection * kBeatsPerBar);
        playLead(parts, s, sectionStart, rng);
        for (int bar = 0; bar < kBarsPerSection; ++bar) {
            const Chord& c = s.chords[static_cast<std::size_t>(bar)];
            const double barStart = sectionStart + bar * kBeatsPerBar;
            if (s.backing == Backing::Ripple) playRipple(parts.backing, c, barStart, rng);
            else playPlucks(parts.backing, c, barStart, rng);
            // The first section holds one long root a bar; the walking bass enters with the
            // second.
            playBass(parts.bass, c, barStart, si > 0);
            playDrums(parts.drums, s, barStart, rng);
        }
    }
    Signal mix(static_cast<std::size_t>(length), 0.0);
    for (long i = 0; i < length; ++i) {
        const auto k = static_cast<std::size_t>(i);
        mix[k] = parts.lead[k] * 0.5 + parts.backing[k] * 0.32 + parts.bass[k] * 0.3 + parts.drums[k] * 0.22;
    }
    removeDc(mix, true);
    reverbCircular(mix, {0.83, 0.35, 0.2, 1.0, 0.015});
    // Brings the peak to a known level first, so the limiter's fixed settings act the same however
    // loud the sum came out. The limiter changes the peak, so the final level has to be set after
    // it.
    normalizePeak(mix, 0.0);
    softLimit(mix, 0.55, 0.95);
    normalizePeak(mix, -9.0);
    return mix;
}

}  // namespace pr::synth
