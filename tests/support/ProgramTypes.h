#pragma once
// What a test program's engines are made with: the component classes they
// know (the test fixtures' own, and the game's when the program tests the
// game: each program links one definition of registerProgramTypes, from
// support/types/, so it links what it tests) and the build's asset folders.
#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"

namespace pr::test {

void registerProgramTypes(Registry& registry);

/// The build's folders as the built-in assets (the generated ones, then the
/// sources), and the program's classes.
void forTests(EngineOptions& options);

}  // namespace pr::test
