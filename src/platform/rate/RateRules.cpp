#include "platform/rate/RateRules.h"

namespace pr {
namespace {

/// `now` - `then` reaches `gap`, without overflow whatever the two times are.
bool atLeast(int64_t now, int64_t then, int64_t gap) {
    int64_t since = 0;
    if (__builtin_sub_overflow(now, then, &since)) return now > then;
    return since >= gap;
}

}  // namespace

bool rateDue(const RateState& s, const RateRules& r, int64_t now) {
    if (s.answered) return false;
    if (s.events < r.minEvents) return false;
    if (!atLeast(now, s.firstStart, r.minAgeSeconds)) return false;
    return s.lastShown == 0 || atLeast(now, s.lastShown, r.minGapSeconds);
}

}  // namespace pr
