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
      filePath_(joinPath(folder_, "prefs.json")) {
    ensureFolder(folder_);
    // A temporary file only outlives a write when the writer was killed
    // before its rename; the real file is still the last complete one.
    removeStaleTempFiles(filePath_, folder_);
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
    if (read.status == PrefFileRead::Status::Failed) return repair("cannot be read (" + read.error + ")", nullptr, false);
    if (read.status == PrefFileRead::Status::TooLarge) return repair("is " + read.error + ", not read", nullptr, false);
    PrefParseResult parsed = parsePrefText(read.text);
    values_ = std::move(parsed.values);
    if (!parsed.problem.empty()) repair("is damaged (" + parsed.problem + ")", &read.text, parsed.wellFormed);
}

// The steps go in the order that survives a kill between any two of them:
// the repaired file is written first, the bad one then gets its set-aside name
// as a second link, and only then does the repaired file take its place (or
// the bad one is removed). prefs.json is thus always the bad original, which
// the next start repairs again, or the repaired file; its good values are
// never only in a file the store does not read.
void PrefStore::repair(const std::string& problem, const std::string* bytes, bool keepValues) {
    std::string line = "Preferences: " + filePath_ + " " + problem;
    if (!keepValues) values_.clear();
    std::string tmp;
    if (keepValues)
        if (auto err = writeTempFile(filePath_, serialize(values_), tmp)) return holdInMemory(line, *err);
    SetAside aside = setFileAside(filePath_, folder_, bytes);
    if (aside.path.empty()) {
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return holdInMemory(line, aside.error.value_or("unknown"));
    }
    line += "; set aside as " + aside.path;
    auto err = keepValues ? commitTempFile(tmp, filePath_, folder_) : removeFile(filePath_, folder_);
    if (err) line += " (" + *err + ")";
    line += values_.empty() ? ", starting from defaults" : ", keeping its good values";
    Log::error(line);
}

void PrefStore::holdInMemory(const std::string& line, const std::string& why) {
    held_ = true;
    Log::error(line + "; cannot set it aside (" + why +
               "): it stays as it is and changes are kept in memory only");
}

bool PrefStore::save() {
    if (held_) return false;
    auto err = replaceFileAtomically(filePath_, folder_, serialize(values_));
    writes_.after(err, "Preferences: " + err.value_or("") + "; the changes are kept in memory until a write works",
                  "Preferences: " + filePath_ + " is written again");
    return !err;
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
