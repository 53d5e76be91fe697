/*
 * Registers the audio component with a factory that captures the engine by reference for its
 * instances.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerAudioTypes(Registry& registry, AudioEngine& audio) {
    registry.add<AudioSource>("AudioSource", [&audio] { return std::make_shared<AudioSource>(audio); });
}

}  // namespace pr
