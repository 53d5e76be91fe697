#pragma once
// The game's persistent settings: a small store of named 32-bit integers
// (consent, start policy, privacy choice, ad count) kept in one JSON file.
//
// Every change is written through at once and atomically, because the
// program can be killed at any moment on a phone. A damaged or unreadable file
// never stops the game and is never overwritten: it is kept aside for a
// developer to look at and the store starts over with what could be read.
#include <cstdint>
#include <map>
#include <string>

#include "platform/prefs/PrefFile.h"

namespace pr {

class PrefStore {
public:
    /// Opens (creating the folder if needed) the store file "prefs.json" in
    /// `folder` and reads it. A missing file means no keys. A damaged file, or
    /// one that cannot be read, is set aside as "prefs.json.corrupt" (or
    /// ".corrupt.1", ... when that name is taken) and reported with one
    /// error-log line; its good integer keys are kept, and written back, when
    /// it was an object. When it cannot be set aside it is left untouched and
    /// the store keeps every change in memory only (said on the same line).
    /// Stale temporary files of a killed writer are removed. Never throws for
    /// file problems.
    explicit PrefStore(std::string folder);

    /// SDL_GetPrefPath("playroom", "playroom"), unless the environment variable
    /// PLAYROOM_PREFS_DIR is set (and not empty).
    static std::string defaultFolder();

    /// Keys are compared exactly (case-sensitive).
    bool hasKey(const std::string& key) const;
    /// The stored value, 0 when the key is absent.
    int32_t getInt(const std::string& key) const;
    /// Sets the value and writes the file at once when the key is new or the
    /// value changed. A failed write logs one error line; the value stays set.
    void setInt(const std::string& key, int32_t value);

    /// All values, sorted by key.
    const std::map<std::string, int32_t>& values() const { return values_; }
    /// The full path of "prefs.json".
    const std::string& filePath() const { return filePath_; }
    /// The folder the file lives in (other small stores keep theirs beside it).
    const std::string& folder() const { return folder_; }

private:
    void load();
    void repair(const std::string& problem, const std::string* bytes, bool keepValues);
    void holdInMemory(const std::string& line, const std::string& why);
    bool save();

    std::string folder_;
    std::string filePath_;
    std::map<std::string, int32_t> values_;
    /// The file on disk could not be set aside: it is never written over.
    bool held_ = false;
    WriteReport writes_;
};

}  // namespace pr
