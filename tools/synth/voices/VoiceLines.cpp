/*
 * Holds the table of the characters' lines, built on the first call and returned by reference;
 * each row carries both the espeak-ng settings and the plan for the babble fallback.
 */
#include "voices/VoiceLines.h"

namespace pr::synth {

const std::array<VoiceLine, 6>& voiceLines() {
    static const std::array<VoiceLine, 6> lines{{
        {"Female1", "Hello!", "en+f3", 70, 150, "e o", 270.0},
        {"Female2", "Yay! Let's play!", "en+f4", 80, 160, "a e a", 300.0},
        {"Female3", "Wheee!", "en-us+f2", 75, 140, "i", 285.0},
        {"Male1", "Hi there!", "en+m3", 45, 150, "a e", 125.0},
        {"Male2", "Oh, hello!", "en+m1", 45, 145, "o e o", 110.0},
        {"Male3", "Let's play!", "en-us+m7", 50, 155, "e a", 140.0},
    }};
    return lines;
}

}  // namespace pr::synth
