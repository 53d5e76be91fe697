#pragma once
// The tune of the background music, written down section by section.
#include <array>

#include "music/Harmony.h"

namespace pr::synth {

/// Which sound carries the tune in a section.
enum class Lead { Celesta, CelestaAndMarimba, Marimba, CelestaAndBells };
/// How the chords are played underneath.
enum class Backing { Ripple, Plucks };

struct Section {
    std::array<Chord, 8> chords;  ///< one a bar
    const char* melody;           ///< eight bars of tune in Score notation
    Lead lead;
    Backing backing;
    bool shaker;
    bool kick;
};

/// A - A' - B - A'': four eight-bar sections, 32 bars in all.
const std::array<Section, 4>& songSections();

}  // namespace pr::synth
