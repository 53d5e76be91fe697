/*
 * Registers RectTransform under its class name, so the registry knows it.
 */
#include "platform/scene/SceneTypes.h"

#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerSceneTypes(Registry& registry) {
    registry.add<RectTransform>("RectTransform");
}

}  // namespace pr
