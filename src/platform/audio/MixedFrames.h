#pragma once
// What the mixer itself has played: for each channel, the sample frames its
// callback has mixed since the channel last started, counted inside the
// callback (a channel effect), muted or not. The engine's model says where a
// voice should be; this says where the output got to, so loops that must stay
// in step can be checked against each other on the real mix.
//
// The audio engine owns the counts; the mixer thread adds to them through the
// effects and the post-mix callback registered here, which the engine takes
// off before the mixer closes.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace pr {

class MixedFrames {
public:
    MixedFrames() = default;
    MixedFrames(const MixedFrames&) = delete;
    MixedFrames& operator=(const MixedFrames&) = delete;

    /// Starts counting the channel from 0. Called with the audio device locked,
    /// right after the channel was started (SDL_mixer drops a channel's effects
    /// whenever it stops or restarts).
    void count(int channel);
    /// Starts counting, as `channel`'s, what the mixer mixes while its music
    /// stream plays unpaused: the stream a voice on that channel started.
    void countStream(int channel);
    /// Takes the stream's counting off the mixer, which keeps a post-mix
    /// callback past closing. The channels' effects go as the mixer halts them.
    void detach();

    /// The channels' counts read in one go under the audio device's lock, so
    /// they all come from between the same two mixer callbacks. A channel
    /// never counted reads -1.
    std::vector<int64_t> read(uint32_t device, const std::vector<int>& channels) const;

private:
    // Fixed storage, so the mixer thread never meets a container that grows.
    // The game uses a few dozen channels; those beyond are simply not counted.
    static constexpr int kCountedChannels = 256;

    static void countPiece(int channel, void* stream, int len, void* self);
    static void countStreamPiece(void* self, uint8_t* stream, int len);
    bool restartCount(int channel);

    std::array<std::atomic<int64_t>, kCountedChannels> counts_{};
    std::array<std::atomic<bool>, kCountedChannels> counted_{};
    std::atomic<int> bytesPerFrame_{2};
    std::atomic<int> streamChannel_{-1};  ///< the channel the music stream is counted for; -1 for none
    bool postMix_ = false;                ///< countStreamPiece is the mixer's post-mix callback
};

}  // namespace pr
