#pragma once
// Where asset files are found: an override folder (command line), then the
// built-in roots, which the program finds from its own folder
// (programAssetRoots(), platform/device/ProgramFolder.h) so that a moved or
// installed tree keeps working, and the tests name the build's folders.
#include <string>
#include <vector>

namespace pr {

class Assets {
public:
    /// Roots searched in order; an empty override is skipped.
    Assets(std::string overrideRoot, std::vector<std::string> builtInRoots);
    /// The first existing file for `name` ("scenes/Level_1.json"); the name
    /// under the first root when none has it. Names that climb out of the
    /// roots ("../x", absolute paths) are refused with an empty result.
    std::string resolve(const std::string& name) const;
    const std::vector<std::string>& roots() const { return roots_; }

private:
    std::vector<std::string> roots_;
};

}  // namespace pr
