/*
 * Works out how far a put-down box must move to be reachable and to uncover the boxes kept clear.
 * keepInViewShift() first brings a lost box back into the window, then pushes it off each clear
 * box it overlaps, adding up the moves.
 */
#include "platform/ui/KeepInView.h"

#include <algorithm>
#include <cmath>

namespace pr {
namespace {

// Strict comparisons: boxes that merely share an edge do not overlap, which is how offBox() leaves
// them.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Moves [lo, lo + size] inside [0, extent]; centred when it is larger.
float inside(float lo, float size, float extent) {
    // Both returns give an offset, not a position: size 200 at -50 in an extent of 1000 gives 50.
    if (size >= extent) return (extent - size) * 0.5f - lo;
    return std::clamp(lo, 0.0f, extent - size) - lo;
}

bool fits(const Rect& r, const Camera& cam) {
    // Half a pixel of tolerance absorbs rounding.
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= cam.width + 0.5f && r.y + r.height <= cam.height + 0.5f;
}

// The shortest of the four ways off `b` that keeps `r` in the window; none when none does.
Vec2 offBox(const Rect& r, const Rect& b, const Camera& cam) {
    Vec2 ways[4] = {{b.x - (r.x + r.width), 0}, {b.x + b.width - r.x, 0}, {0, b.y - (r.y + r.height)}, {0, b.y + b.height - r.y}};
    Vec2 best{};
    float bestLength = 1e30f;
    for (Vec2 w : ways) {
        Rect moved{r.x + w.x, r.y + w.y, r.width, r.height};
        float length = std::fabs(w.x) + std::fabs(w.y);
        if (fits(moved, cam) && length < bestLength) best = w, bestLength = length;
    }
    return best;
}

}  // namespace

Vec2 keepInViewShift(Rect r, const Camera& cam, const std::vector<Rect>& clear) {
    Vec2 shift{};
    Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // A box hanging over the edge with its centre still inside stays where it was put.
    if (centre.x < 0 || centre.y < 0 || centre.x > cam.width || centre.y > cam.height)
        shift = {inside(r.x, r.width, float(cam.width)), inside(r.y, r.height, float(cam.height))};
    Rect at{r.x + shift.x, r.y + shift.y, r.width, r.height};
    // Each clear box is tested against the position the earlier ones left.
    for (const Rect& b : clear) {
        if (!overlaps(at, b)) continue;
        Vec2 off = offBox(at, b, cam);
        at.x += off.x, at.y += off.y;
        shift = shift + off;
    }
    return shift;
}

}  // namespace pr
