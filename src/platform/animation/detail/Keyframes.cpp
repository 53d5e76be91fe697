#include "platform/animation/detail/Keyframes.h"

#include <algorithm>

namespace pr {

namespace {

void copyValue(const AnimKey& k, float out[4]) { std::copy(k.value, k.value + 4, out); }

}  // namespace

void sampleTrack(const AnimTrack& track, float time, float out[4]) {
    const auto& keys = track.keys;
    if (keys.empty()) return;
    // The first key later than `time`; the one before it holds or blends from.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimKey& k) { return t < k.time; });
    if (after == keys.begin()) return copyValue(keys.front(), out);
    const AnimKey& a = *(after - 1);
    if (after == keys.end() || track.property == AnimProperty::Active) return copyValue(a, out);
    const AnimKey& b = *after;
    float span = b.time - a.time;
    float k = span > 0 ? (time - a.time) / span : 1.0f;
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] * (1 - k) + b.value[i] * k;
}

}  // namespace pr
