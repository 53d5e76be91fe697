#include "platform/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/ChannelSync.h"
#include "platform/audio/MixerDevice.h"
#include "platform/core/Log.h"

namespace pr {
namespace {

constexpr int kClosedRate = 44100;

float clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

AudioEngine& AudioEngine::get() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::~AudioEngine() { close(); }

bool AudioEngine::open(bool silent) {
    if (open_) return true;
    std::string error;
    std::optional<AudioOutput> output = silent ? std::nullopt : openAudioOutput(false, error);
    if (!output) {
        if (!silent) Log::error("Audio device could not be opened (" + error + "); sounds play silently");
        output = openAudioOutput(true, error);
    }
    if (!output) {
        Log::error("Silent audio could not be opened either (" + error + ")");
        return false;
    }
    if (output->device == 0) Log::error("Audio device of the mixer not found; sounds of one frame may start apart");
    open_ = true;
    silent_ = output->silent;
    rate_ = output->rate;
    device_ = output->device;
    ensureChannels(static_cast<int>(voices_.size()));
    return true;
}

void AudioEngine::close() {
    voices_.clear();  // drops the clips while the mixer can still halt their channels
    listenerVolume_ = 1.0f;
    listenerPaused_ = false;
    frameCarry_ = 0.0;
    if (open_) closeAudioOutput();
    open_ = false;
    silent_ = false;
    rate_ = kClosedRate;
    device_ = 0;
}

void AudioEngine::ensureChannels(int count) {
    if (!open_) return;
    const int allocated = Mix_AllocateChannels(-1);
    if (count > allocated) Mix_AllocateChannels(std::max(count, allocated * 2));
}

AudioEngine::Voice AudioEngine::createVoice() {
    auto freeSlot = std::find_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return !v.alive; });
    const int slot = static_cast<int>(freeSlot - voices_.begin());
    if (slot > kSlotMask) {
        Log::error("Too many sounds at once; this one stays silent");
        return -1;
    }
    if (freeSlot == voices_.end()) voices_.emplace_back();
    VoiceState& voice = voices_[slot];
    voice = VoiceState{};
    voice.alive = true;
    voice.generation = nextGeneration_;
    nextGeneration_ = (nextGeneration_ + 1) & kGenerationMask;
    ensureChannels(static_cast<int>(voices_.size()));
    return (voice.generation << kSlotBits) | slot;
}

void AudioEngine::destroyVoice(Voice v) {
    VoiceState* voice = find(v);
    if (voice == nullptr) return;
    if (open_) {
        Mix_HaltChannel(channel(v));
        Mix_UnregisterAllEffects(channel(v));
    }
    *voice = VoiceState{};
}

VoiceState* AudioEngine::find(Voice v) {
    const int slot = channel(v);
    if (v < 0 || slot >= static_cast<int>(voices_.size())) return nullptr;
    VoiceState& voice = voices_[slot];
    return voice.alive && voice.generation == (v >> kSlotBits) ? &voice : nullptr;
}

const VoiceState* AudioEngine::find(Voice v) const { return const_cast<AudioEngine*>(this)->find(v); }

void AudioEngine::setClip(Voice v, std::shared_ptr<AudioClip> clip) {
    VoiceState* voice = find(v);
    if (voice == nullptr || voice->clip == clip) return;
    if (voice->playing) stopVoice(*voice);
    voice->clip = std::move(clip);
}

std::shared_ptr<AudioClip> AudioEngine::clip(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? voice->clip : nullptr;
}

void AudioEngine::play(Voice v) {
    if (VoiceState* voice = find(v)) startVoice(*voice);
}

void AudioEngine::stop(Voice v) {
    if (VoiceState* voice = find(v)) stopVoice(*voice);
}

void AudioEngine::setVolume(Voice v, float volume) {
    if (VoiceState* voice = find(v)) voice->volume = clamp01(volume);
}

float AudioEngine::volume(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? voice->volume : VoiceState{}.volume;
}

void AudioEngine::setLoop(Voice v, bool loop) {
    if (VoiceState* voice = find(v)) voice->loop = loop;
}

bool AudioEngine::loop(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr && voice->loop;
}

void AudioEngine::setIgnoreListenerVolume(Voice v, bool ignore) {
    if (VoiceState* voice = find(v)) voice->ignoreListenerVolume = ignore;
}

bool AudioEngine::ignoreListenerVolume(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr && voice->ignoreListenerVolume;
}

void AudioEngine::setIgnoreListenerPause(Voice v, bool ignore) {
    if (VoiceState* voice = find(v)) voice->ignoreListenerPause = ignore;
}

bool AudioEngine::ignoreListenerPause(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr && voice->ignoreListenerPause;
}

bool AudioEngine::isPlaying(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr && voice->playing;
}

bool AudioEngine::heldByListener(const VoiceState& voice) const {
    return listenerPaused_ && !voice.ignoreListenerPause;
}

bool AudioEngine::isHeld(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr && voice->playing && heldByListener(*voice);
}

int64_t AudioEngine::position(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? voice->position : 0;
}

int AudioEngine::starts(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? voice->starts : 0;
}

void AudioEngine::setListenerVolume(float volume) { listenerVolume_ = clamp01(volume); }

void AudioEngine::setListenerPause(bool paused) { listenerPaused_ = paused; }

float AudioEngine::effectiveVolume(const VoiceState& voice) const {
    return voice.ignoreListenerVolume ? voice.volume : voice.volume * listenerVolume_;
}

float AudioEngine::effectiveVolume(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? effectiveVolume(*voice) : effectiveVolume(VoiceState{});
}

void AudioEngine::advance(double seconds) {
    if (!(seconds > 0.0)) return;
    // Whole frames only; the fraction carries over, so many short frames add
    // up to the same position as one long one. The small allowance keeps a
    // time of exactly n frames (n / rate, rounded in binary) from losing one.
    const double frames = seconds * rate_ + frameCarry_;
    const double whole = std::floor(frames + 1e-6);
    frameCarry_ = frames - whole;
    for (VoiceState& voice : voices_) {
        if (voice.alive && !heldByListener(voice)) advanceVoice(voice, static_cast<int64_t>(whole));
    }
}

void AudioEngine::flush() {
    if (!open_) {
        for (VoiceState& voice : voices_) voice.pending = {};
        return;
    }
    LazyAudioDeviceLock lock(device_);
    for (int slot = 0; slot < static_cast<int>(voices_.size()); ++slot) {
        VoiceState& voice = voices_[slot];
        if (!voice.alive) continue;
        const ChannelTarget target{mixerVolume(effectiveVolume(voice)), heldByListener(voice)};
        syncChannel(slot, voice, target, lock);
    }
}

}  // namespace pr
