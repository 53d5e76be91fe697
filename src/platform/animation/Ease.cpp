/*
 * Computes eased progress from closed formulas: ease() pins both ends, then picks the curve, with
 * the longer ones in helpers that see only values strictly between 0 and 1.
 */
#include "platform/animation/Ease.h"

#include <cmath>

namespace pr {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float inOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    // Runs from 1 down to 0 over the second half; at t = 0.5 both formulas give 0.5, so the halves
    // meet.
    float u = -2 * t + 2;
    return 1 - u * u * u / 2;
}

float outBack(float t) {
    // c3 = c1 + 1 makes the curve start at 0; this c1 gives a peak of about 1.1 near t = 0.58.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

float inOutQuad(float t) {
    if (t < 0.5f) return 2 * t * t;
    float u = -2 * t + 2;
    return 1 - u * u / 2;
}

float inOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
    float u = -2 * t + 2;
    return (std::sqrt(1 - u * u) + 1) / 2;
}

float outFlash(float t) {
    constexpr float out = 4.0f / 7, back = 6.0f / 7;  // where the first and second legs end
    if (t < out) return t / out;
    // At t = 5/7, halfway through this leg, the value is back at 0.5.
    if (t < back) return 1 - (t - out) / (back - out);
    return (t - back) / (1 - back);
}

}  // namespace

float ease(Ease e, float t) {
    // The ends are pinned so that a finished tween lands exactly on its value.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InOutCubic: return inOutCubic(t);
        case Ease::OutBack: return outBack(t);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return inOutQuad(t);
        case Ease::InOutCirc: return inOutCirc(t);
        case Ease::OutFlash: return outFlash(t);
    }
    return t;
}

}  // namespace pr
