#include "platform/audio/ChannelSync.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/MixedFrames.h"
#include "platform/audio/MixerDevice.h"
#include "platform/core/Log.h"

namespace pr {
namespace {

void startChannel(int channel, VoiceState& voice, LazyAudioDeviceLock& lock) {
    lock.acquire();
    if (Mix_PlayChannel(channel, voice.clip->chunk(), voice.loop ? -1 : 0) < 0) {
        Log::error("Sound " + voice.clip->name() + " could not start (" + SDL_GetError() + ")");
    } else {
        countMixedFrames(channel);
    }
    voice.channel.looping = voice.loop;
    voice.channel.paused = false;  // a fresh start is never paused
}

void haltChannel(int channel, VoiceState& voice, LazyAudioDeviceLock& lock) {
    lock.acquire();
    Mix_HaltChannel(channel);
    voice.channel.looping = false;
    voice.channel.paused = false;
}

void applyVolume(int channel, VoiceState& voice, int volume, LazyAudioDeviceLock& lock) {
    if (voice.channel.volume == volume) return;
    lock.acquire();
    Mix_Volume(channel, volume);
    voice.channel.volume = volume;
}

// A voice started under the listener pause is started and paused in the same
// locked batch, so the mixer never feeds it a sample before the pause ends.
void applyPause(int channel, VoiceState& voice, bool paused, LazyAudioDeviceLock& lock) {
    if (voice.channel.paused == paused) return;
    lock.acquire();
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
    voice.channel.paused = paused;
}

}  // namespace

void syncChannel(int channel, VoiceState& voice, const ChannelTarget& target, LazyAudioDeviceLock& lock) {
    applyVolume(channel, voice, target.volume, lock);
    if (voice.pending.start && voice.playing) {
        startChannel(channel, voice, lock);
    } else if (voice.pending.halt) {
        haltChannel(channel, voice, lock);
    }
    applyPause(channel, voice, target.paused, lock);
    voice.pending = {};
}

int mixerVolume(float effectiveVolume) {
    return static_cast<int>(std::lround(effectiveVolume * MIX_MAX_VOLUME));
}

}  // namespace pr
