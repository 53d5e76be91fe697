/*
 * Maps asset names to file paths by searching an ordered list of root folders. Each Assets copies
 * its roots when constructed, so a later setBuiltInRoots does not affect it. resolve then tries
 * the roots in order, and the first match wins.
 */
#include "platform/scene/Assets.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

namespace pr {
namespace {

// The optional tells roots never set from roots set to an empty list, which turns off the search
// by program folder.
std::optional<std::vector<std::string>>& setRoots() {
    static std::optional<std::vector<std::string>> roots;
    return roots;
}

std::filesystem::path programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

void Assets::setBuiltInRoots(std::vector<std::string> roots) { setRoots() = std::move(roots); }

std::vector<std::string> Assets::builtInRoots() {
    if (setRoots()) return *setRoots();
    std::filesystem::path folder = programFolder();
    std::vector<std::string> roots;
    // Joining onto an empty folder would search the current directory instead.
    if (folder.empty()) return roots;
    for (const char* relative : {"assets", PLAYROOM_INSTALLED_ASSETS}) {
        std::error_code ec;
        std::filesystem::path root = (folder / relative).lexically_normal();
        // Only a folder holding project.json counts as a root; the error_code form treats an
        // unreadable path as absent instead of throwing.
        if (std::filesystem::exists(root / "project.json", ec)) roots.push_back(root.string());
    }
    return roots;
}

Assets::Assets(std::string overrideRoot) {
    if (!overrideRoot.empty()) roots_.push_back(std::move(overrideRoot));
    for (std::string& root : builtInRoots()) roots_.push_back(std::move(root));
    // Also keeps roots_ from being empty, which resolve relies on when it calls front().
    if (roots_.empty()) roots_.push_back("assets");  // names a folder in the error that follows
}

std::string Assets::resolve(const std::string& name) const {
    std::filesystem::path rel(name);
    if (rel.is_absolute()) return {};
    // Any ".." part is refused, even in "a/../b", which would stay inside the root.
    for (const auto& part : rel)
        if (part == "..") return {};
    for (const auto& root : roots_) {
        std::filesystem::path p = std::filesystem::path(root) / rel;
        std::error_code ec;
        if (std::filesystem::exists(p, ec)) return p.string();
    }
    return (std::filesystem::path(roots_.front()) / rel).string();
}

}  // namespace pr
