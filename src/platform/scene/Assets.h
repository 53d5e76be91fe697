#pragma once
// Where asset files are found: an override folder (command line), then the
// built-in roots. The game's built-in root is found from the program's own
// folder, so a moved or installed tree keeps working: `assets/` beside the
// program (the build tree) or `../share/playroom/assets` (an installed tree).
#include <string>
#include <vector>

namespace pr {

class Assets {
public:
    /// Roots searched in order; an empty override is skipped.
    explicit Assets(std::string overrideRoot = {});
    /// The first existing file for `name` ("scenes/Level_1.json"); the name
    /// under the first root when none has it. Names that climb out of the
    /// roots ("../x", absolute paths) are refused with an empty result.
    std::string resolve(const std::string& name) const;
    const std::vector<std::string>& roots() const { return roots_; }

    /// Replaces the built-in roots for every Assets made afterwards (the
    /// tests, which run from their own folder, name the build's folders).
    static void setBuiltInRoots(std::vector<std::string> roots);
    /// The built-in roots: those set, else the asset folders found from the
    /// program's folder (none when it has neither).
    static std::vector<std::string> builtInRoots();

private:
    std::vector<std::string> roots_;
};

}  // namespace pr
