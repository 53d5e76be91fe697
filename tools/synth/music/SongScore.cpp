/*
 * Holds the tune of the background music as constant data: melodies in Score notation, chord rows
 * with one chord a bar, and a table that pairs them with sounds and rhythm for each section. The
 * first two sections share tune and chords and differ only in sound and rhythm.
 */
#include "music/SongScore.h"

namespace pr::synth {
namespace {

// Each bar must add up to four beats. Bar lines are skipped unchecked, so a wrong length shifts
// the rest of the section against its chords.
constexpr const char* kVerse =
    "E5/1 E5/1 G5/1 E5/1 | F5/1 A5/1 A5/2 | G5/1 E5/1 C5/1 E5/1 | D5/3 r/1 | "
    "E5/1 E5/1 G5/1 C6/1 | A5/1 F5/1 A5/2 | G5/1 F5/0.5 E5/0.5 D5/1 B4/1 | C5/3 r/1";

constexpr const char* kBridge =
    "A5/1.5 G5/0.5 F5/1 A5/1 | G5/2 E5/2 | D5/1.5 E5/0.5 F5/1 D5/1 | E5/2 C5/2 | "
    "A5/1.5 G5/0.5 F5/1 A5/1 | G5/1.5 A5/0.5 G5/1 E5/1 | F5/1 E5/1 D5/1 F5/1 | G5/3 r/1";

// The last verse turns towards G so the loop falls back into the start.
constexpr const char* kLastVerse =
    "E5/1 E5/1 G5/1 E5/1 | F5/1 A5/1 A5/2 | G5/1 E5/1 C5/1 E5/1 | D5/3 r/1 | "
    "E5/1 E5/1 G5/1 C6/1 | A5/1 F5/1 A5/2 | F5/1 E5/0.5 D5/0.5 F5/1 A5/1 | G5/2 D5/1 r/1";

constexpr std::array<Chord, 8> kVerseChords{kChordC, kChordF, kChordC, kChordG, kChordC, kChordF, kChordG, kChordC};
constexpr std::array<Chord, 8> kBridgeChords{kChordF, kChordC, kChordG, kChordAm, kChordF, kChordC, kChordDm, kChordG};
constexpr std::array<Chord, 8> kLastChords{kChordC, kChordF, kChordC, kChordG, kChordC, kChordF, kChordDm, kChordG};

}  // namespace

const std::array<Section, 4>& songSections() {
    // The two flags at the end of a row are shaker, then kick: the bridge has the shaker but no
    // kick.
    static const std::array<Section, 4> sections{{
        {kVerseChords, kVerse, Lead::Celesta, Backing::Ripple, false, false},
        {kVerseChords, kVerse, Lead::CelestaAndMarimba, Backing::Ripple, true, true},
        {kBridgeChords, kBridge, Lead::Marimba, Backing::Plucks, true, false},
        {kLastChords, kLastVerse, Lead::CelestaAndBells, Backing::Ripple, true, true},
    }};
    return sections;
}

}  // namespace pr::synth
