#include "platform/audio/MixedFrames.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <atomic>

#include "platform/audio/MixerDevice.h"

namespace pr {
namespace {

// Fixed storage, so the mixer thread never meets a container that grows.
// The game uses a few dozen channels; those beyond are simply not counted.
constexpr int kCountedChannels = 256;
std::array<std::atomic<int64_t>, kCountedChannels> counts{};
std::array<std::atomic<bool>, kCountedChannels> counted{};
std::atomic<int> bytesPerFrame{2};

// Runs on the mixer thread for every piece of the channel it mixes.
void countPiece(int channel, void*, int len, void*) {
    if (channel >= 0 && channel < kCountedChannels) counts[channel].fetch_add(len / bytesPerFrame.load());
}

// The channel the music stream is counted for; -1 for none.
std::atomic<int> streamChannel{-1};

// Runs on the mixer thread after each whole mix.
void countStream(void*, Uint8*, int len) {
    const int channel = streamChannel.load();
    if (channel < 0 || channel >= kCountedChannels) return;
    if (Mix_PlayingMusic() && !Mix_PausedMusic()) counts[channel].fetch_add(len / bytesPerFrame.load());
}

int outputBytesPerFrame() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || channels <= 0) return 2;
    return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

/// The channel's count back to 0; false for a channel past those counted.
bool restartCount(int channel) {
    if (channel < 0 || channel >= kCountedChannels) return false;
    bytesPerFrame.store(outputBytesPerFrame());
    counts[channel].store(0);
    counted[channel].store(true);
    return true;
}

}  // namespace

void countMixedFrames(int channel) {
    if (restartCount(channel)) Mix_RegisterEffect(channel, countPiece, nullptr, nullptr);
}

void countMixedStreamFrames(int channel) {
    if (!restartCount(channel)) return;
    streamChannel.store(channel);
    Mix_SetPostMix(countStream, nullptr);
}

std::vector<int64_t> mixedFrames(uint32_t device, const std::vector<int>& channels) {
    AudioDeviceLock lock(device);
    std::vector<int64_t> out;
    out.reserve(channels.size());
    for (int c : channels) out.push_back(c >= 0 && c < kCountedChannels && counted[c].load() ? counts[c].load() : -1);
    return out;
}

}  // namespace pr
