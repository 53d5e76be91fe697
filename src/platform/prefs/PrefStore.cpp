#include "platform/prefs/PrefStore.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFile.h"
#include "platform/prefs/PrefParse.h"

namespace pr {
namespace {

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string serialize(const std::map<std::string, int32_t>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    return doc.dump(4) + "\n";
}

}  // namespace

PrefStore::PrefStore(std::string folder)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)),
      filePath_(joinPath(folder_, "prefs.json")),
      tmpPath_(filePath_ + ".tmp") {
    ensureFolder(folder_);
    // A temporary file only outlives a write when the writer was killed
    // before its rename; the real file is still the last complete one.
    ::unlink(tmpPath_.c_str());
    load();
}

std::string PrefStore::defaultFolder() {
    if (const char* dir = std::getenv("PLAYROOM_PREFS_DIR"); dir && *dir) return dir;
    char* path = SDL_GetPrefPath("playroom", "playroom");
    if (!path) {
        Log::error(std::string("Preferences: no preference folder (") + SDL_GetError() + "), using \".\"");
        return ".";
    }
    std::string result = path;
    SDL_free(path);
    return result;
}

void PrefStore::load() {
    PrefFileRead read = readPrefFile(filePath_);
    if (read.status == PrefFileRead::Status::Missing) return;
    if (read.status == PrefFileRead::Status::Failed) {
        Log::error("Preferences: cannot read " + filePath_ + ": " + read.error);
        return;
    }
    PrefParseResult parsed = parsePrefText(read.text);
    if (parsed.problem.empty()) {
        values_ = std::move(parsed.values);
        return;
    }
    setAside(parsed.problem);
    if (!parsed.wellFormed) return;
    values_ = std::move(parsed.values);
    save();
}

// One error line says both what was wrong and where the bad file went.
void PrefStore::setAside(const std::string& problem) {
    std::string corruptPath = filePath_ + ".corrupt";
    std::string line = "Preferences: " + filePath_ + " is damaged (" + problem + ")";
    if (::rename(filePath_.c_str(), corruptPath.c_str()) == 0)
        line += "; moved to " + corruptPath + ", starting from defaults";
    else
        line += std::string("; cannot move it to ") + corruptPath + ": " + std::strerror(errno);
    Log::error(line);
}

bool PrefStore::save() {
    auto err = replaceFileAtomically(filePath_, tmpPath_, folder_, serialize(values_));
    if (!err) return true;
    Log::error(*err);
    return false;
}

bool PrefStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int32_t PrefStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void PrefStore::setInt(const std::string& key, int32_t value) {
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        if (it->second == value) return;
        it->second = value;
    }
    save();
}

}  // namespace pr
