#pragma once
// Turning a voice line into a finished clip: spoken by espeak-ng when it
// is available, otherwise a synthesised babble with the same character.
#include <string>

#include "core/Signal.h"
#include "voices/VoiceLines.h"

namespace pr::synth {

/// Runs `espeak` (a program path) to speak `line` into a scratch file in
/// `scratchDir`, then reads it back at 44100 Hz. False if espeak failed.
bool speakWithEspeak(const std::string& espeak, const VoiceLine& line, const std::string& scratchDir, Signal& out);

/// Formant babble: vowel glides on a cheerful pitch contour.
Signal babble(const VoiceLine& line);

/// Trims the silence around the words, removes rumble, sets the level and
/// fades the edges.
void finishVoice(Signal& voice);

}  // namespace pr::synth
