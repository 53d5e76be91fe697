#pragma once
// Turns the text of the store file into values, telling apart a file that is
// sound, one that is a well-formed object with some bad values, and one that
// cannot be used at all.
#include <cstdint>
#include <map>
#include <string>

namespace pr {

struct PrefParseResult {
    /// The keys whose values are integers in int32 range.
    std::map<std::string, int32_t> values;
    /// Empty when the whole file is sound; otherwise what is wrong with it.
    std::string problem;
    /// True when the file was an object, so `values` holds its good keys.
    bool wellFormed = false;
};

/// Never throws: anything that is not a JSON object of int32 values is reported in `problem`.
PrefParseResult parsePrefText(const std::string& text);

}  // namespace pr
