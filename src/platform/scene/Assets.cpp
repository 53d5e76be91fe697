/*
 * Maps an asset name to a path by trying each root in order and taking the first that has it. The
 * constructor leaves roots_ non-empty, which resolve() needs for its fallback to front().
 */
#include "platform/scene/Assets.h"

#include <filesystem>

namespace pr {

Assets::Assets(std::string overrideRoot, std::vector<std::string> builtInRoots) {
    if (!overrideRoot.empty()) roots_.push_back(std::move(overrideRoot));
    for (std::string& root : builtInRoots) roots_.push_back(std::move(root));
    if (roots_.empty()) roots_.push_back("assets");  // names a folder in the error that follows
}

std::string Assets::resolve(const std::string& name) const {
    std::filesystem::path rel(name);
    if (rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    for (const auto& root : roots_) {
        std::filesystem::path p = std::filesystem::path(root) / rel;
        // With an error code, a path that cannot be checked counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return (std::filesystem::path(roots_.front()) / rel).string();
}

}  // namespace pr
