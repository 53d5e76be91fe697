#include "platform/audio/ChannelSync.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/MixedFrames.h"
#include "platform/audio/detail/MixerDevice.h"
#include "platform/core/Log.h"

namespace pr {

bool ChannelSync::ownsStream(int channel, const VoiceState& voice) const {
    return voice.channel.streaming && streamOwner_ == channel;
}

void ChannelSync::startStream(int channel, VoiceState& voice) {
    if (voice.clip->music() == nullptr) return;  // the mixer it was read for has closed
    if (Mix_PlayMusic(voice.clip->music(), voice.loop ? -1 : 1) < 0) {
        Log::error("Sound " + voice.clip->name() + " could not start (" + SDL_GetError() + ")");
        return;
    }
    // The music's volume is the mixer's, not the channel's: it follows the voice from here on.
    streamOwner_ = channel;
    Mix_VolumeMusic(std::max(voice.channel.volume, 0));
    mixed_.countStream(channel);
}

void ChannelSync::startChannel(int channel, VoiceState& voice, LazyAudioDeviceLock& lock) {
    lock.acquire();
    // The voice sounds through one output at a time: a channel or the stream.
    if (voice.clip->streamed()) {
        Mix_HaltChannel(channel);
        startStream(channel, voice);
    } else {
        haltStreamOf(channel);
        if (Mix_PlayChannel(channel, voice.clip->chunk(), voice.loop ? -1 : 0) < 0)
            Log::error("Sound " + voice.clip->name() + " could not start (" + SDL_GetError() + ")");
        else
            mixed_.count(channel);
    }
    voice.channel.streaming = voice.clip->streamed();
    voice.channel.looping = voice.loop;
    voice.channel.paused = false;  // a fresh start is never paused
}

void ChannelSync::haltChannel(int channel, VoiceState& voice, LazyAudioDeviceLock& lock) {
    lock.acquire();
    if (voice.channel.streaming)
        haltStreamOf(channel);
    else
        Mix_HaltChannel(channel);
    voice.channel.looping = false;
    voice.channel.paused = false;
}

void ChannelSync::applyVolume(int channel, VoiceState& voice, int volume, LazyAudioDeviceLock& lock) {
    if (voice.channel.volume == volume) return;
    lock.acquire();
    if (ownsStream(channel, voice))
        Mix_VolumeMusic(volume);
    else
        Mix_Volume(channel, volume);
    voice.channel.volume = volume;
}

// A voice started under the listener pause is started and paused in the same
// locked batch, so the mixer never feeds it a sample before the pause ends.
void ChannelSync::applyPause(int channel, VoiceState& voice, bool paused, LazyAudioDeviceLock& lock) {
    if (voice.channel.paused == paused) return;
    lock.acquire();
    if (ownsStream(channel, voice)) {
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    } else if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
    voice.channel.paused = paused;
}

void ChannelSync::sync(int channel, VoiceState& voice, const ChannelTarget& target, LazyAudioDeviceLock& lock) {
    applyVolume(channel, voice, target.volume, lock);
    if (voice.pending.start && voice.playing) {
        startChannel(channel, voice, lock);
    } else if (voice.pending.halt) {
        haltChannel(channel, voice, lock);
    }
    applyPause(channel, voice, target.paused, lock);
    voice.pending = {};
}

void ChannelSync::haltStreamOf(int channel) {
    if (streamOwner_ < 0 || (channel >= 0 && channel != streamOwner_)) return;
    Mix_HaltMusic();
    streamOwner_ = -1;
}

int mixerVolume(float effectiveVolume) {
    return static_cast<int>(std::lround(effectiveVolume * MIX_MAX_VOLUME));
}

}  // namespace pr
