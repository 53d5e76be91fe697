#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerAudioTypes(Registry& registry) {
    registry.add<AudioSource>("AudioSource");
}

}  // namespace pr
