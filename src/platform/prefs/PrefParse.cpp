/*
 * Sorts store text into three outcomes: unusable text returns early with only a problem, an object
 * with some bad values gives both values and a problem, and a sound object leaves the problem
 * empty. Callers therefore need both `wellFormed` and `problem`.
 */
#include "platform/prefs/PrefParse.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace pr {
namespace {

std::optional<int32_t> asInt32(const nlohmann::json& v) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    // Unsigned comes first because is_number_integer is true for it as well. 2147483647 passes and
    // 2147483648 is refused; 1.0 is a float to the parser and is refused below.
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < lo || i > hi) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

std::string describeBadKeys(const std::string& keys) {
    return "values that are not 32-bit integers for " + keys;
}

}  // namespace

PrefParseResult parsePrefText(const std::string& text) {
    PrefParseResult result;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        result.problem = "the file is empty";
        return result;
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        result.problem = "the file is not valid JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.problem = std::string("the file holds a JSON ") + doc.type_name() + ", not an object";
        return result;
    }
    result.wellFormed = true;
    // One bad value does not stop the loop: {"a": 1, "b": "x", "c": 2} keeps a and c and names
    // "b".
    std::string badKeys;
    for (const auto& [key, value] : doc.items()) {
        if (auto v = asInt32(value)) {
            result.values[key] = *v;
        } else {
            if (!badKeys.empty()) badKeys += ", ";
            badKeys += "\"" + key + "\"";
        }
    }
    if (!badKeys.empty()) result.problem = describeBadKeys(badKeys);
    return result;
}

}  // namespace pr
