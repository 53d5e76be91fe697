#pragma once
// One voice as the audio engine models it, and what its mixer channel was last told.
//
// The model is the truth the game sees: it moves only when the engine is told
// how much time passed, so a silent headless run and a real device agree
// sample for sample. The mixer channel follows the model at each flush.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace pr {

/// Requests gathered since the last flush, for the mixer channel.
struct PendingChannelChange {
    bool start = false;  ///< (re)start the clip from its first sample
    bool halt = false;   ///< silence the channel
};

/// What the mixer channel was last told, so a flush only sends differences.
struct ChannelImage {
    bool looping = false;  ///< the loop count the channel was started with
    bool streaming = false;  ///< started on the music stream rather than the channel
    bool paused = false;
    int volume = -1;       ///< mixer volume last set; -1 before the first flush
};

struct VoiceState {
    bool alive = false;
    int generation = 0;  ///< tells this voice's handle from older handles to the same slot
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    int64_t position = 0;  ///< sample frames into the clip
    int starts = 0;
    bool ignoreListenerVolume = false;
    bool ignoreListenerPause = false;
    PendingChannelChange pending;
    ChannelImage channel;
    bool changed = false;      ///< listed for the next flush
    bool listedPlaying = false; ///< listed among the voices advance() moves on
};

/// Starts the voice's clip from its first sample (counted as a start). A voice
/// without a clip stays silent.
void startVoice(VoiceState& voice);

/// Stops the voice and rewinds it; its channel is silenced at the next flush.
void stopVoice(VoiceState& voice);

/// Moves a playing voice on by `frames` sample frames. A looping voice wraps
/// around its clip; any other voice ends (stopped, position 0) when it reaches
/// the clip's length. Asks for the channel changes the mixer needs to follow.
void advanceVoice(VoiceState& voice, int64_t frames);

}  // namespace pr
