#pragma once
// A tiny text notation for writing tunes down readably, e.g.
//   "E5/1 E5/1 G5/1 E5/1 | F5/1 A5/1 A5/2"
// Each token is pitch/beats; "r/1" is a rest, '|' bar lines are ignored
// (they're for the reader). Accidentals: "F#4", "Bb3".
#include <string>
#include <vector>

namespace pr::synth {

struct Note {
    double beat;     ///< start, in beats from the start of the piece
    double length;   ///< in beats
    int midi;        ///< MIDI note number
    double velocity; ///< 0..1
};

/// MIDI number of a name like "C4" (60), "F#3", "Bb5". Throws on nonsense,
/// since a typo in a tune must stop the build, not play a wrong note.
int pitch(const std::string& name);

/// Parses a tune starting at `startBeat`; returns its notes (rests omitted).
std::vector<Note> parseTune(const std::string& text, double startBeat, double velocity = 0.8);

}  // namespace pr::synth
