#include "platform/audio/AudioEngine.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/detail/AudioOutput.h"
#include "platform/audio/ChannelSync.h"
#include "platform/audio/detail/MixerDevice.h"
#include "platform/core/LibraryChatter.h"
#include "platform/core/Log.h"

namespace pr {
namespace {

// The rate advance() counts with after close(): half a second still moves a playing voice 22050
// frames.
constexpr int kClosedRate = 44100;

// NaN is caught first because std::clamp would hand it back unchanged.
float clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

// Runs as statics end; the decode queue and the set of live streams are never destroyed, so
// close() can still use them.
AudioEngine::~AudioEngine() { close(); }

bool AudioEngine::open(bool silent) {
    if (open_) return true;
    std::string error;
    std::optional<AudioOutput> output;
    // A machine without a sound card makes the audio libraries print a dozen
    // lines; the player gets the one below, the log file all of them.
    if (!silent) keepChatterInLog("audio", [&] { output = openAudioOutput(false, error); });
    if (!output) {
        if (!silent) Log::error("No sound device: the game plays silently (" + error + ")");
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
    touchAll();  // voices made while closed meet their channels at the next flush
    return true;
}

void AudioEngine::close() {
    voices_.clear();  // drops the clips while the mixer can still halt their channels
    channels_.haltStreamOf(-1);
    clips_.close();
    changed_.clear();
    playing_.clear();
    listenerVolume_ = 1.0f;
    listenerPaused_ = false;
    frameCarry_ = 0.0;
    if (open_) {
        mixed_.detach();  // SDL_mixer keeps a post-mix callback past closing
        closeAudioOutput();
    }
    open_ = false;
    silent_ = false;
    rate_ = kClosedRate;
    device_ = 0;
}

void AudioEngine::ensureChannels(int count) {
    if (!open_) return;
    // An argument of -1 only asks for the current count.
    const int allocated = Mix_AllocateChannels(-1);
    // Doubling keeps reallocations rare: with 8 channels, a ninth voice brings 16.
    if (count > allocated) Mix_AllocateChannels(std::max(count, allocated * 2));
}

AudioEngine::Voice AudioEngine::createVoice() {
    auto freeSlot = std::find_if(voices_.begin(), voices_.end(), [](const VoiceState& v) { return !v.alive; });
    const int slot = static_cast<int>(freeSlot - voices_.begin());
    if (slot > kSlotMask) {
        Log::error("Too many sounds at once; this one stays silent");
        // find() rejects negative handles, so the caller can use this one like any other and
        // nothing happens.
        return -1;
    }
    // This may move the whole table, which is why the lists keep indices and not pointers.
    if (freeSlot == voices_.end()) voices_.emplace_back();
    VoiceState& voice = voices_[slot];
    reset(voice);
    voice.alive = true;
    voice.generation = nextGeneration_;
    nextGeneration_ = (nextGeneration_ + 1) & kGenerationMask;
    touch(voice);  // its channel's volume is set at the first flush
    ensureChannels(static_cast<int>(voices_.size()));
    return (voice.generation << kSlotBits) | slot;
}

void AudioEngine::destroyVoice(Voice v) {
    VoiceState* voice = find(v);
    if (voice == nullptr) return;
    if (open_) {
        Mix_HaltChannel(channel(v));
        Mix_UnregisterAllEffects(channel(v));
        channels_.haltStreamOf(channel(v));
    }
    reset(*voice);
}

// Without the kept flags, a voice freed and made again between two flushes would be on changed_
// twice.
void AudioEngine::reset(VoiceState& voice) {
    // The slot may still be on the lists: they drop it (or find it again) by these flags.
    bool changed = voice.changed, listed = voice.listedPlaying;
    voice = VoiceState{};
    voice.changed = changed;
    voice.listedPlaying = listed;
}

void AudioEngine::touch(VoiceState& voice) {
    if (voice.changed) return;
    voice.changed = true;
    // The index comes from the address, so the argument must be an element of voices_, never a
    // copy.
    changed_.push_back(static_cast<int>(&voice - voices_.data()));
}

void AudioEngine::touchAll() {
    for (VoiceState& voice : voices_)
        if (voice.alive) touch(voice);
}

void AudioEngine::listPlaying(VoiceState& voice) {
    if (voice.listedPlaying) return;
    voice.listedPlaying = true;
    playing_.push_back(static_cast<int>(&voice - voices_.data()));
}

VoiceState* AudioEngine::find(Voice v) {
    const int slot = channel(v);
    if (v < 0 || slot >= static_cast<int>(voices_.size())) return nullptr;
    VoiceState& voice = voices_[slot];
    // A reused slot has a newer generation, so an old handle fails here until the counter wraps
    // round to the same number.
    return voice.alive && voice.generation == (v >> kSlotBits) ? &voice : nullptr;
}

const VoiceState* AudioEngine::find(Voice v) const { return const_cast<AudioEngine*>(this)->find(v); }

void AudioEngine::setClip(Voice v, std::shared_ptr<AudioClip> clip) {
    VoiceState* voice = find(v);
    // Setting the same clip again leaves a playing voice undisturbed.
    if (voice == nullptr || voice->clip == clip) return;
    if (voice->playing) {
        stopVoice(*voice);
        touch(*voice);
    }
    voice->clip = std::move(clip);
}

std::shared_ptr<AudioClip> AudioEngine::clip(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? voice->clip : nullptr;
}

void AudioEngine::play(Voice v) {
    VoiceState* voice = find(v);
    if (!voice) return;
    startVoice(*voice);
    touch(*voice);
    listPlaying(*voice);
}

void AudioEngine::stop(Voice v) {
    VoiceState* voice = find(v);
    if (!voice) return;
    // The slot stays on playing_; the next advance() takes it off.
    stopVoice(*voice);
    touch(*voice);
}

void AudioEngine::setVolume(Voice v, float volume) {
    VoiceState* voice = find(v);
    if (!voice) return;
    voice->volume = clamp01(volume);
    touch(*voice);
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
    VoiceState* voice = find(v);
    if (!voice) return;
    voice->ignoreListenerVolume = ignore;
    touch(*voice);
}

bool AudioEngine::ignoreListenerVolume(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr && voice->ignoreListenerVolume;
}

void AudioEngine::setIgnoreListenerPause(Voice v, bool ignore) {
    VoiceState* voice = find(v);
    if (!voice) return;
    voice->ignoreListenerPause = ignore;
    touch(*voice);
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

void AudioEngine::setListenerVolume(float volume) {
    float v = clamp01(volume);
    if (v == listenerVolume_) return;
    listenerVolume_ = v;
    touchAll();
}

void AudioEngine::setListenerPause(bool paused) {
    if (paused == listenerPaused_) return;
    listenerPaused_ = paused;
    touchAll();
}

float AudioEngine::effectiveVolume(const VoiceState& voice) const {
    // A voice at 0.5 under a listener volume of 0.5 gives 0.25, or 0.5 when it ignores the
    // listener.
    return voice.ignoreListenerVolume ? voice.volume : voice.volume * listenerVolume_;
}

float AudioEngine::effectiveVolume(Voice v) const {
    const VoiceState* voice = find(v);
    return voice != nullptr ? effectiveVolume(*voice) : effectiveVolume(VoiceState{});
}

void AudioEngine::holdOutput(bool held) {
    outputHeld_ = held;
    if (open_ && device_ != 0) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void AudioEngine::advance(double seconds) {
    if (!(seconds > 0.0) || outputHeld_) return;
    // Whole frames only; the fraction carries over, so many short frames add
    // up to the same position as one long one. The small allowance keeps a
    // time of exactly n frames (n / rate, rounded in binary) from losing one.
    const double frames = seconds * rate_ + frameCarry_;
    const double whole = std::floor(frames + 1e-6);
    frameCarry_ = frames - whole;
    // Only voices that were started can move on; a voice leaves the list once
    // it has stopped (or was freed).
    for (size_t i = 0; i < playing_.size();) {
        VoiceState& voice = voices_[playing_[i]];
        if (!voice.alive || !voice.playing) {
            voice.listedPlaying = false;
            playing_[i] = playing_.back();
            playing_.pop_back();
            continue;
        }
        ++i;
        if (heldByListener(voice)) continue;
        advanceVoice(voice, static_cast<int64_t>(whole));
        if (voice.pending.start || voice.pending.halt) touch(voice);
    }
}

void AudioEngine::decodeClipsToStart() {
    // Decoded before the device lock is taken, so the mixer never waits for a
    // decoder; side by side on the workers when several clips start at once.
    auto starting = [](const VoiceState& v) { return v.alive && v.playing && v.pending.start && v.clip; };
    // Every clip is queued before the loop below waits for one; a single loop would decode them
    // one after another. chunk() waits for a clip a worker has begun and decodes one still queued
    // on this thread.
    for (int slot : changed_)
        if (starting(voices_[slot])) voices_[slot].clip->prepare();
    for (int slot : changed_)
        if (starting(voices_[slot])) voices_[slot].clip->chunk();
}

void AudioEngine::flush() {
    if (changed_.empty()) return;  // most frames: no sound changed
    // In slot order, as a pass over every channel would send them.
    std::sort(changed_.begin(), changed_.end());
    if (open_) decodeClipsToStart();
    LazyAudioDeviceLock lock(device_);
    for (int slot : changed_) {
        VoiceState& voice = voices_[slot];
        voice.changed = false;
        if (!voice.alive) continue;
        if (!open_) {
            voice.pending = {};
            continue;
        }
        const ChannelTarget target{mixerVolume(effectiveVolume(voice)), heldByListener(voice)};
        channels_.sync(slot, voice, target, lock);
    }
    changed_.clear();
}

std::vector<int64_t> AudioEngine::mixedFrames(const std::vector<int>& channels) const {
    return mixed_.read(device_, channels);
}

}  // namespace pr
