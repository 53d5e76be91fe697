#pragma once
// The asset folders found from the program's own folder: `assets/` beside
// the program (the build tree) or `../share/playroom/assets` (an installed
// tree), those that hold a project.json, in that order.
#include <string>
#include <vector>

namespace pr {

std::vector<std::string> programAssetRoots();

}  // namespace pr
