#include "platform/core/Decimal.h"

#include <cmath>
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
    if (!digit) return false;
    double d = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
}

}  // namespace pr
