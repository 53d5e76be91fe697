#include "GameTypes.h"
#include "support/ProgramTypes.h"
#include "support/TestTypes.h"

namespace pr::test {

void registerProgramTypes(Registry& registry) {
    registerTestTypes(registry);
    registerGameTypes(registry);
}

}  // namespace pr::test
