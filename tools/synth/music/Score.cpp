/*
 * Turns note names into MIDI numbers and a line of tune text into timed notes. Tokens are pulled
 * one at a time from a string stream, and the parser moves a running beat on by each token's
 * length, so a rest leaves its gap without producing a note. Malformed names and tokens without a
 * slash throw.
 */
#include "music/Score.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace pr::synth {
namespace {

struct Token {
    bool rest;
    int midi;
    double beats;
};

bool readToken(std::istringstream& in, Token& out) {
    std::string word;
    while (in >> word) {
        if (word == "|") continue;
        const auto slash = word.find('/');
        if (slash == std::string::npos) throw std::invalid_argument("tune token without length: " + word);
        const std::string name = word.substr(0, slash);
        out.beats = std::stod(word.substr(slash + 1));
        out.rest = name == "r";
        // A rest must not reach pitch(), which would throw on the one-letter name.
        out.midi = out.rest ? 0 : pitch(name);
        return true;
    }
    return false;
}

}  // namespace

int pitch(const std::string& name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) throw std::invalid_argument("bad pitch: " + name);
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad pitch: " + name);
    int semitone = kSemitones[letter - 'A'];
    std::size_t at = 1;
    for (; at < name.size() && (name[at] == '#' || name[at] == 'b'); ++at) semitone += name[at] == '#' ? 1 : -1;
    if (at >= name.size()) throw std::invalid_argument("bad pitch: " + name);
    const int octave = std::stoi(name.substr(at));
    // Octaves change at C: "C4" gives 12 * 5 + 0 = 60 and "B3" gives 12 * 4 + 11 = 59, one below
    // it.
    return 12 * (octave + 1) + semitone;
}

std::vector<Note> parseTune(const std::string& text, double startBeat, double velocity) {
    std::istringstream in(text);
    std::vector<Note> notes;
    double beat = startBeat;
    Token t{};
    while (readToken(in, t)) {
        if (!t.rest) notes.push_back({beat, t.beats, t.midi, velocity});
        beat += t.beats;
    }
    return notes;
}

}  // namespace pr::synth
