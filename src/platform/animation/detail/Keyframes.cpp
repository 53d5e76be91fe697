/*
 * Finds the two keys around a time by binary search, which needs the keys sorted by time, and
 * blends their four floats. A track without keys leaves the output untouched.
 */
#include "platform/animation/detail/Keyframes.h"

#include <algorithm>

namespace pr {

namespace {

void copyValue(const float value[4], float out[4]) { std::copy(value, value + 4, out); }

}  // namespace

void sampleTrack(const AnimTrack& track, float time, float out[4], const float* entry) {
    const auto& keys = track.keys;
    if (keys.empty()) return;
    // The first key is recognised by its address, so keys must be passed by reference, not copied.
    auto valueOf = [&](const AnimKey& k) { return &k == &keys.front() && entry ? entry : k.value; };
    // The first key later than `time`; the one before it holds or blends from.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimKey& k) { return t < k.time; });
    if (after == keys.begin()) return copyValue(valueOf(keys.front()), out);
    const AnimKey& a = *(after - 1);
    if (after == keys.end() || track.property == AnimProperty::Active) return copyValue(valueOf(a), out);
    const AnimKey& b = *after;
    float span = b.time - a.time;
    // Keys at 1 and 3 seconds give k = 0.25 at 1.5.
    float k = span > 0 ? (time - a.time) / span : 1.0f;
    const float* from = valueOf(a);
    for (int i = 0; i < 4; ++i) out[i] = from[i] * (1 - k) + b.value[i] * k;
}

}  // namespace pr
