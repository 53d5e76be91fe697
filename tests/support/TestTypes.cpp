#include "support/TestTypes.h"

#include "support/ContactActor.h"
#include "support/PointerLog.h"
#include "support/Probe.h"

namespace pr::test {

void registerTestTypes(Registry& registry) {
    registry.add<Probe>("Probe");
    registry.add<PointerLog>("PointerLog");
    registry.add<ContactActor>("ContactActor");
}

}  // namespace pr::test
