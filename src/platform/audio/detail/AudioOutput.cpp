#include "platform/audio/detail/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/audio/detail/MixerDevice.h"

namespace pr {
namespace {

constexpr int kRate = 44100;
// Every clip of the game is mono, and clips are decoded into the output's
// format: a mono mix keeps them at half the memory of a stereo one. SDL spreads
// the mix over the device's own channels.
constexpr int kChannels = 1;
// About 23 ms per mixer callback: short enough that a tap's sound feels
// immediate, long enough for phones not to underrun.
constexpr int kChunkFrames = 1024;

bool onDummyDriver() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

/// Starts the audio subsystem; with `dummy`, on the dummy driver even when the
/// environment names another or audio was already started on another.
bool startAudio(bool dummy) {
    if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    if (dummy && !onDummyDriver() && SDL_AudioInit("dummy") != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// SDL_mixer pauses a channel by stamping it with SDL_GetTicks() and treats a
// stamp of 0 as "not paused", so a pause within the first millisecond after SDL
// starts is lost. Only a headless run is ever that quick; wait it out.
void waitForFirstTick() {
    while (SDL_GetTicks() == 0) SDL_Delay(1);
}

}  // namespace

std::optional<AudioOutput> openAudioOutput(bool dummy, std::string& error) {
    if (!startAudio(dummy)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    waitForFirstTick();
    const std::vector<uint32_t> before = openAudioDevices();
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, kChunkFrames, nullptr, 0) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    Mix_Init(MIX_INIT_OGG);
    AudioOutput output;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&output.rate, &format, &channels);
    output.silent = onDummyDriver();
    output.device = newlyOpenedDevice(before, openAudioDevices());
    return output;
}

void closeAudioOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace pr
