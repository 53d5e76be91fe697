#include "KnownFaults.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pr::fuzz {

namespace {

/// A number written beyond the double range ("1e400", 400 digits): the JSON
/// reader throws out_of_range instead of a parse error.
bool hasOverflowingNumber(std::string_view data) {
    std::string s(data);  // strtod needs the terminating zero
    for (size_t i = 0; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) continue;
        if (i > 0 && (std::isdigit(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '.')) continue;
        char* end = nullptr;
        double v = std::strtod(s.c_str() + i, &end);
        if (std::isinf(v)) return true;
        if (end > s.c_str() + i) i = static_cast<size_t>(end - s.c_str()) - 1;
    }
    return false;
}

/// Objects nested this deep (a chain of "children") overflow the stack of
/// the scene builder, which reads them recursively without a limit.
bool nestedDeeperThan(std::string_view data, int limit) {
    int depth = 0;
    for (char c : data) {
        if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

const char* knownFault(std::string_view target, std::string_view data) {
    bool json = target != "script";
    bool tree = target == "scene" || target == "play" || target == "prefab";
    if (json && hasOverflowingNumber(data)) return "number beyond the double range";
    if (tree && nestedDeeperThan(data, 1000)) return "nesting deeper than 1000 levels";
    return nullptr;
}

}  // namespace pr::fuzz
