#include "platform/audio/VoiceState.h"

namespace pr {
namespace {

void wrapVoice(VoiceState& voice, int64_t length) {
    voice.position = length > 0 ? voice.position % length : 0;
    // A mixer channel's loop count is fixed when it starts. When the loop flag
    // was switched on after a one-shot start, the channel is about to run out
    // (or already has), so it is restarted looped here, at the model's wrap.
    // The restart lands on the next flush: the sound may miss up to one frame
    // around the seam, which is inaudible next to replaying the whole clip.
    if (!voice.channel.looping) voice.pending.start = true;
}

void endVoice(VoiceState& voice) {
    voice.playing = false;
    voice.position = 0;
    voice.pending.start = false;
    // A one-shot channel ends by itself and keeps its last few samples (the
    // mixer runs slightly behind or ahead of the model); only a channel that
    // was started looped would go on forever and has to be cut.
    if (voice.channel.looping) voice.pending.halt = true;
}

}  // namespace

void startVoice(VoiceState& voice) {
    if (!voice.clip) return;
    voice.playing = true;
    voice.position = 0;
    ++voice.starts;
    voice.pending.start = true;
    voice.pending.halt = false;
}

void stopVoice(VoiceState& voice) {
    voice.playing = false;
    voice.position = 0;
    voice.pending.start = false;
    voice.pending.halt = true;
}

void advanceVoice(VoiceState& voice, int64_t frames) {
    if (!voice.playing || !voice.clip) return;
    const int64_t length = voice.clip->frames();
    voice.position += frames;
    if (voice.position < length) return;
    if (voice.loop) {
        wrapVoice(voice, length);
    } else {
        endVoice(voice);
    }
}

}  // namespace pr
