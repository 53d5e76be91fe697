#pragma once
// What each character says when a child picks it up, and how it sounds.
#include <array>

namespace pr::synth {

struct VoiceLine {
    const char* name;          ///< sound name, e.g. "Female1"
    const char* words;         ///< what is said
    const char* espeakVoice;   ///< espeak-ng voice and variant
    int espeakPitch;           ///< espeak-ng -p, 0..99
    int espeakSpeed;           ///< espeak-ng -s, words a minute
    const char* babbleVowels;  ///< vowel plan for the synthesised fallback, e.g. "e o"
    double babbleHz;           ///< speaking pitch of the fallback
};

/// Three higher voices and three lower ones.
const std::array<VoiceLine, 6>& voiceLines();

}  // namespace pr::synth
