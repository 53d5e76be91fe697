#pragma once
// The component classes a test program's engines know: the test fixtures'
// own classes, and the game's when the program tests the game. Each program
// links one definition (support/types/): it links what it tests.
#include "platform/scene/Registry.h"

namespace pr::test {

void registerProgramTypes(Registry& registry);

}  // namespace pr::test
