#pragma once
// The fixture component classes of the test support (Probe, PointerLog, ContactActor).
#include "platform/scene/Registry.h"

namespace pr::test {

void registerTestTypes(Registry& registry);

}  // namespace pr::test
