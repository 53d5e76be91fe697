#pragma once
// Bringing one mixer channel in line with its voice's model.
//
// A voice whose clip streams plays through SDL_mixer's one music stream
// instead of its channel, with the same start, halt, volume and pause calls;
// the voice that started the stream last owns it.
#include "platform/audio/VoiceState.h"

namespace pr {

class LazyAudioDeviceLock;
class MixedFrames;

/// How the channel should sound once the batch is through.
struct ChannelTarget {
    int volume = 0;       ///< 0..MIX_MAX_VOLUME
    bool paused = false;  ///< held by the listener pause
};

/// The audio engine's channel calls, and which voice the music stream plays for.
class ChannelSync {
public:
    /// Channels it starts are counted in `mixed`.
    explicit ChannelSync(MixedFrames& mixed) : mixed_(mixed) {}

    /// Sends the channel the calls that make it match the voice (start, halt,
    /// volume, pause), taking the device lock before the first one, and clears
    /// the voice's pending requests. A start uses the loop flag as it is now.
    void sync(int channel, VoiceState& voice, const ChannelTarget& target, LazyAudioDeviceLock& lock);

    /// Halts the music stream if the voice on `channel` plays it (any voice's
    /// for -1), so the stream is free for the next voice that streams.
    void haltStreamOf(int channel);

private:
    bool ownsStream(int channel, const VoiceState& voice) const;
    void startStream(int channel, VoiceState& voice);
    void startChannel(int channel, VoiceState& voice, LazyAudioDeviceLock& lock);
    void haltChannel(int channel, VoiceState& voice, LazyAudioDeviceLock& lock);
    void applyVolume(int channel, VoiceState& voice, int volume, LazyAudioDeviceLock& lock);
    void applyPause(int channel, VoiceState& voice, bool paused, LazyAudioDeviceLock& lock);

    MixedFrames& mixed_;
    int streamOwner_ = -1;  ///< the channel (voice slot) whose voice the music stream plays; -1 for none
};

/// The mixer volume for an effective volume of 0..1.
int mixerVolume(float effectiveVolume);

}  // namespace pr
