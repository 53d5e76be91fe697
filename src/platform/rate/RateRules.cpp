/*
 * Tests the stored state against the rules; limits are inclusive, so with minEvents 3 the third
 * event suffices.
 */
#include "platform/rate/RateRules.h"

namespace pr {

bool rateDue(const RateState& s, const RateRules& r, int64_t now) {
    if (s.answered) return false;
    if (s.events < r.minEvents) return false;
    if (now - s.firstStart < r.minAgeSeconds) return false;
    return s.lastShown == 0 || now - s.lastShown >= r.minGapSeconds;
}

}  // namespace pr
