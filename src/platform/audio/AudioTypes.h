#pragma once
// The component classes of this library: audio sources.
namespace pr {

struct Registry;
class AudioEngine;

/// Audio sources play on `audio`, which outlives them.
void registerAudioTypes(Registry& registry, AudioEngine& audio);

}  // namespace pr
