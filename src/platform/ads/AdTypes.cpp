/*
 * Registers the ad library's pause component under the name scenes use.
 */
#include "platform/ads/AdTypes.h"

#include "platform/ads/AdPauseCalls.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerAdTypes(Registry& registry) { registry.add<ads::AdPauseCalls>("AdPauseCalls"); }

}  // namespace pr
