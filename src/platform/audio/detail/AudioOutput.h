#pragma once
// Starting and stopping SDL audio with SDL_mixer on top.
#include <cstdint>
#include <optional>
#include <string>

namespace pr {

/// The output SDL_mixer plays through, once open.
struct AudioOutput {
    int rate = 0;
    bool silent = false;  ///< SDL's dummy driver: the mixer runs, nothing is heard
    uint32_t device = 0;  ///< SDL id of the mixer's device; 0 if it could not be told apart
};

/// Starts SDL audio, on SDL's dummy driver when `dummy` is set and otherwise on
/// the usual one, and opens SDL_mixer on it: 44100 Hz, mono, signed 16 bit.
/// Returns nothing and puts SDL's reason in `error` on failure, leaving SDL
/// audio as it was.
std::optional<AudioOutput> openAudioOutput(bool dummy, std::string& error);

/// Closes SDL_mixer and the audio subsystem opened by openAudioOutput().
void closeAudioOutput();

}  // namespace pr
