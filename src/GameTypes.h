#pragma once
// Every component class of the game, by the names its scenes use.
namespace pr {

struct Registry;

void registerGameTypes(Registry& registry);

}  // namespace pr
