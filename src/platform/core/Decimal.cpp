/*
 * Vets each character before strtod sees the text, and writes `out` only when the whole of it
 * passes.
 */
#include "platform/core/Decimal.h"

#include <cstdlib>

namespace pr {

bool readDecimal(const std::string& text, double& out) {
    if (text.empty() || text.size() > 32) return false;
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // A lone "." gets through the loop and is refused here.
    if (!digit) return false;
    out = std::strtod(text.c_str(), nullptr);  // at most 32 digits: always finite
    return true;
}

}  // namespace pr
