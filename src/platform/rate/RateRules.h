#pragma once
// When the rate prompt may ask: the package's own conditions, apart from the
// game's preferences, so that a child who taps through the menu is asked at
// most once a week and never again after an answer.
#include <cstdint>

namespace pr {

/// What the rate prompt remembers between runs.
struct RateState {
    int64_t firstStart = 0;  ///< seconds since the epoch of the first start on this device
    int32_t events = 0;      ///< custom events counted over all runs
    int64_t lastShown = 0;   ///< when the prompt was last shown; 0 never
    bool answered = false;   ///< rated or "never": the prompt never shows again
};

/// The latest time a stored time may hold: the end of the year 9999. A file
/// with a time outside [0, kLatestTime] is damaged, so times subtract safely.
inline constexpr int64_t kLatestTime = 253402300799;

struct RateRules {
    int32_t minEvents = 3;
    int64_t minAgeSeconds = 24 * 3600;      ///< since the first start
    int64_t minGapSeconds = 7 * 24 * 3600;  ///< since the prompt was last shown
};

/// Whether the prompt is due at `now` (seconds since the epoch).
bool rateDue(const RateState& s, const RateRules& r, int64_t now);

}  // namespace pr
