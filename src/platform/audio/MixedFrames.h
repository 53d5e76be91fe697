#pragma once
// What the mixer itself has played: for each channel, the sample frames its
// callback has mixed since the channel last started, counted inside the
// callback (a channel effect), muted or not. The engine's model says where a
// voice should be; this says where the output got to, so loops that must stay
// in step can be checked against each other on the real mix.
#include <cstdint>
#include <vector>

namespace pr {

/// Starts counting the channel from 0. Called with the audio device locked,
/// right after the channel was started (SDL_mixer drops a channel's effects
/// whenever it stops or restarts).
void countMixedFrames(int channel);

/// Starts counting, as `channel`'s, what the mixer mixes while its music
/// stream plays unpaused: the stream a voice on that channel started.
void countMixedStreamFrames(int channel);

/// The channels' counts read in one go under the audio device's lock, so they
/// all come from between the same two mixer callbacks. A channel never counted
/// reads -1.
std::vector<int64_t> mixedFrames(uint32_t device, const std::vector<int>& channels);

}  // namespace pr
