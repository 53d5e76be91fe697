/*
 * Counts the frames the mixer has produced per channel, by dividing the bytes passed to its
 * callbacks by the size of a frame. Ordinary channels are counted by an effect on the channel, the
 * music stream by the post-mix callback on behalf of the channel that started it. The counters are
 * atomics, written by the mixer thread and reset and read by the engine's side.
 */
#include "platform/audio/MixedFrames.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/detail/MixerDevice.h"

namespace pr {
namespace {

int outputBytesPerFrame() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || channels <= 0) return 2;
    // Signed 16 bit mono gives 1 * 16 / 8 = 2 bytes, so a 2048 byte piece counts as 1024 frames.
    return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace

// Runs on the mixer thread for every piece of the channel it mixes.
void MixedFrames::countPiece(int channel, void*, int len, void* self) {
    auto& mixed = *static_cast<MixedFrames*>(self);
    if (channel >= 0 && channel < kCountedChannels)
        mixed.counts_[channel].fetch_add(len / mixed.bytesPerFrame_.load());
}

// Runs on the mixer thread after each whole mix.
void MixedFrames::countStreamPiece(void* self, uint8_t*, int len) {
    auto& mixed = *static_cast<MixedFrames*>(self);
    const int channel = mixed.streamChannel_.load();
    if (channel < 0 || channel >= kCountedChannels) return;
    // The post-mix callback also runs while no music sounds, so those mixes must be left out.
    if (Mix_PlayingMusic() && !Mix_PausedMusic())
        mixed.counts_[channel].fetch_add(len / mixed.bytesPerFrame_.load());
}

/// The channel's count back to 0; false for a channel past those counted.
bool MixedFrames::restartCount(int channel) {
    if (channel < 0 || channel >= kCountedChannels) return false;
    // The frame size is stored before counting begins, because the callbacks divide by it.
    bytesPerFrame_.store(outputBytesPerFrame());
    counts_[channel].store(0);
    counted_[channel].store(true);
    return true;
}

void MixedFrames::count(int channel) {
    if (restartCount(channel)) Mix_RegisterEffect(channel, countPiece, nullptr, this);
}

void MixedFrames::countStream(int channel) {
    if (!restartCount(channel)) return;
    streamChannel_.store(channel);
    // The mixer has one post-mix slot, so a later stream replaces the registration and its frames
    // go to the new channel.
    Mix_SetPostMix(countStreamPiece, this);
    postMix_ = true;
}

void MixedFrames::detach() {
    if (!postMix_) return;
    Mix_SetPostMix(nullptr, nullptr);
    postMix_ = false;
}

std::vector<int64_t> MixedFrames::read(uint32_t device, const std::vector<int>& channels) const {
    AudioDeviceLock lock(device);
    std::vector<int64_t> out;
    out.reserve(channels.size());
    // Results keep the order asked for: {3, 300} gives channel 3's count, then -1, as 300 is past
    // the 256 counted.
    for (int c : channels)
        out.push_back(c >= 0 && c < kCountedChannels && counted_[c].load() ? counts_[c].load() : -1);
    return out;
}

}  // namespace pr
