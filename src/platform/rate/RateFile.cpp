/*
 * Keeps the rate prompt's state in memory and in its JSON file. The constructor prepares the
 * folder, clears leftover temporary files and loads; after that, save updates both copies. Loading
 * is all or nothing: one missing or mistyped field rejects the whole file, which is then set
 * aside.
 */
#include "platform/rate/RateFile.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PrefFile.h"

namespace pr {
namespace {

using json = nlohmann::json;

json toJson(const RateState& s) {
    return {{"firstStart", s.firstStart}, {"events", s.events}, {"lastShown", s.lastShown}, {"answered", s.answered}};
}

/// Every field must be there with its type; anything else is a damaged file.
bool fromJson(const json& j, RateState& s) {
    if (!j.is_object()) return false;
    // `contains` must come first: on a const json, operator[] with an absent key is undefined
    // behaviour.
    auto whole = [&](const char* k) { return j.contains(k) && j[k].is_number_integer(); };
    if (!whole("firstStart") || !whole("events") || !whole("lastShown")) return false;
    if (!j.contains("answered") || !j["answered"].is_boolean()) return false;
    s.firstStart = j["firstStart"].get<int64_t>();
    // Clamped before narrowing: 3000000000 becomes 2147483647 and -5 becomes 0.
    s.events = static_cast<int32_t>(std::clamp<int64_t>(j["events"].get<int64_t>(), 0, INT32_MAX));
    s.lastShown = j["lastShown"].get<int64_t>();
    s.answered = j["answered"].get<bool>();
    return true;
}

}  // namespace

RateFile::RateFile(std::string folder)
    : folder_(folder.empty() ? std::string(".") : std::move(folder)), path_(folder_ + "/rate.json") {
    ensureFolder(folder_);
    removeStaleTempFiles(path_, folder_);
    load();
}

void RateFile::load() {
    PrefFileRead read = readPrefFile(path_);
    if (read.status == PrefFileRead::Status::Missing) return;
    RateState s;
    if (read.status == PrefFileRead::Status::Ok) {
        // With exceptions off, bad JSON comes back as a discarded value.
        json j = json::parse(read.text, nullptr, false);
        if (!j.is_discarded() && fromJson(j, s)) {
            state_ = s;
            return;
        }
    }
    // A bad file only costs the prompt its memory; it is kept for a developer.
    SetAside aside = setFileAside(path_, folder_, read.status == PrefFileRead::Status::Ok ? &read.text : nullptr);
    // After a link or copy the bad file is still at `path_`, so it is removed here; when setting
    // aside reported an error it stays.
    if (!aside.error) removeFile(path_, folder_);
    Log::error("Rate prompt: " + path_ + " is damaged, set aside as " + aside.path + "; starting over");
}

void RateFile::save(const RateState& s) {
    // Memory is updated first, so the new state holds for this run even if the write fails.
    state_ = s;
    if (auto err = replaceFileAtomically(path_, folder_, toJson(s).dump(4) + "\n"))
        Log::error("Rate prompt: cannot write " + path_ + " (" + *err + ")");
}

}  // namespace pr
