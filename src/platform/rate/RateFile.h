#pragma once
// The rate prompt's own file, "rate.json" beside the game's preference file,
// written the same way: through at every change, by temporary file and rename.
#include <string>

#include "platform/prefs/PrefFile.h"
#include "platform/rate/RateRules.h"

namespace pr {

class RateFile {
public:
    /// Reads "rate.json" in `folder`. A missing file gives an empty state; a
    /// damaged or unreadable one is set aside (as the preference file is), one
    /// error-log line says so, and the state starts empty.
    explicit RateFile(std::string folder);

    const RateState& state() const { return state_; }
    /// Keeps `s` and writes the file. A failed write is one error-log line,
    /// the failures after it none, and the first write that works again one
    /// ordinary line.
    void save(const RateState& s);
    const std::string& path() const { return path_; }

private:
    void load();

    std::string folder_;
    std::string path_;
    RateState state_;
    WriteReport writes_;
};

}  // namespace pr
