/*
 * Joins SDL's base path with each candidate asset folder and keeps those that hold a project.json;
 * without a base path the list is empty.
 */
#include "platform/device/ProgramFolder.h"

#include <SDL.h>

#include <filesystem>

namespace pr {

namespace {

std::filesystem::path programFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

}  // namespace

std::vector<std::string> programAssetRoots() {
    std::filesystem::path folder = programFolder();
    std::vector<std::string> roots;
    if (folder.empty()) return roots;
    for (const char* relative : {"assets", PLAYROOM_INSTALLED_ASSETS}) {
        std::error_code ec;
        std::filesystem::path root = (folder / relative).lexically_normal();
        // The error_code overload makes a failed lookup count as absent instead of throwing.
        if (std::filesystem::exists(root / "project.json", ec)) roots.push_back(root.string());
    }
    return roots;
}

}  // namespace pr
