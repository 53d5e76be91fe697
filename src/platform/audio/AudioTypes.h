#pragma once
// The component classes of this library: audio sources.
namespace pr {

struct Registry;

void registerAudioTypes(Registry& registry);

}  // namespace pr
