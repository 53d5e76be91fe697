#include "support/ProgramTypes.h"
#include "support/TestTypes.h"

namespace pr::test {

void registerProgramTypes(Registry& registry) { registerTestTypes(registry); }

}  // namespace pr::test
