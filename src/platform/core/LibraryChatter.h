#pragma once
// What libraries print on stderr while the engine asks them for something
// (ALSA's ten lines when a machine has no sound card, JACK's and PulseAudio's
// when no server runs, Wayland's and Mesa's while a display is looked for):
// held off the terminal for the span of one call and written to the log file
// instead (Log::quiet), one line a line. The game says itself, in one line of
// its own, what the outcome means to a player.
//
// ALSA's own error handler is out of reach (SDL loads the library itself),
// and telling the audio drivers apart by guessing which will fail would hide
// real faults; taking stderr for the span of the call catches every library
// and loses nothing: it all stays in --log.
#include <functional>
#include <string>

namespace pr {

/// Runs `call` with the process's stderr going to a temporary file, then
/// writes what it got to the log file, each line behind `source`. Where the
/// platform has no descriptors to swap (the browser), it just runs `call`.
void keepChatterInLog(const std::string& source, const std::function<void()>& call);

}  // namespace pr
