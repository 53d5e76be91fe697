#pragma once
// The chords the loops share. Every loop follows the same four bars,
// C - Am - F - G, so any combination of them agrees.
#include <array>

namespace pr::synth {

struct Chord {
    int root;                  ///< MIDI number of the root, in the bass (G2..F3)
    std::array<int, 3> tones;  ///< root position triad, from the root
};

inline constexpr Chord kChordC{48, {48, 52, 55}};
inline constexpr Chord kChordAm{45, {45, 48, 52}};
inline constexpr Chord kChordF{53, {53, 57, 60}};
inline constexpr Chord kChordG{43, {43, 47, 50}};
inline constexpr Chord kChordDm{50, {50, 53, 57}};

/// One chord a bar, for the four loop bars.
inline constexpr std::array<Chord, 4> kLoopChords{kChordC, kChordAm, kChordF, kChordG};

}  // namespace pr::synth
