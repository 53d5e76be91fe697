#include "platform/rate/RateFile.h"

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

/// The whole number stored at `k`, if it is one within [lo, hi].
bool wholeIn(const json& j, const char* k, int64_t lo, int64_t hi, int64_t& out) {
    if (!j.contains(k)) return false;
    const json& v = j[k];
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
    } else if (!v.is_number_integer()) {
        return false;
    }
    out = v.get<int64_t>();
    return out >= lo && out <= hi;
}

/// Every field must be there with its type and within its range (times from
/// the epoch to kLatestTime, a count from 0); anything else is a damaged file.
bool fromJson(const json& j, RateState& s) {
    if (!j.is_object()) return false;
    int64_t events = 0;
    if (!wholeIn(j, "firstStart", 0, kLatestTime, s.firstStart) || !wholeIn(j, "events", 0, INT32_MAX, events) ||
        !wholeIn(j, "lastShown", 0, kLatestTime, s.lastShown))
        return false;
    if (!j.contains("answered") || !j["answered"].is_boolean()) return false;
    s.events = static_cast<int32_t>(events);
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
    std::string problem = "is damaged";
    if (read.status == PrefFileRead::Status::Ok) {
        json j = json::parse(read.text, nullptr, false);
        if (!j.is_discarded() && fromJson(j, s)) {
            state_ = s;
            return;
        }
    } else {
        problem = (read.status == PrefFileRead::Status::TooLarge ? "is " : "cannot be read: ") + read.error;
    }
    // A bad file only costs the prompt its memory; it is kept for a developer.
    SetAside aside = setFileAside(path_, folder_, read.status == PrefFileRead::Status::Ok ? &read.text : nullptr);
    std::string line = "Rate prompt: " + path_ + " " + problem;
    if (aside.path.empty()) {
        line += "; cannot set it aside (" + aside.error.value_or("unknown") + ")";
    } else {
        line += ", set aside as " + aside.path;
        if (auto err = removeFile(path_, folder_)) line += " (" + *err + ")";
    }
    Log::error(line + "; starting over");
}

void RateFile::save(const RateState& s) {
    state_ = s;
    auto err = replaceFileAtomically(path_, folder_, toJson(s).dump(4) + "\n");
    writes_.after(err, "Rate prompt: cannot write " + path_ + " (" + err.value_or("") + ")",
                  "Rate prompt: " + path_ + " is written again");
}

}  // namespace pr
