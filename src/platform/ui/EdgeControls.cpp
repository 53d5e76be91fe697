#include "platform/ui/EdgeControls.h"

#include <algorithm>

namespace pr {
namespace {

Rect grown(const EdgeControl& c, float g) {
    if (!c.grows) return c.rest;
    return {c.anchor.x + (c.rest.x - c.anchor.x) * g, c.anchor.y + (c.rest.y - c.anchor.y) * g, c.rest.width * g,
            c.rest.height * g};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool within(const Rect& r, const Rect& in, float slack = 0.01f) {
    return r.x >= in.x - slack && r.y >= in.y - slack && r.x + r.width <= in.x + in.width + slack &&
           r.y + r.height <= in.y + in.height + slack;
}

Rect common(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Whether growing by `g` keeps to the free space: a control the scene put
// inside the window stays inside, what it covers of the scene it covered
// already, and two the scene put apart stay apart.
bool fits(const std::vector<EdgeControl>& cs, float g, const EdgeScreen& screen) {
    Rect window{0, 0, float(screen.width), float(screen.height)};
    for (size_t i = 0; i < cs.size(); ++i) {
        if (!cs[i].counts) continue;
        Rect a = grown(cs[i], g);
        if (within(cs[i].rest, window, 0.5f) && !within(a, window)) return false;
        Rect over = common(a, screen.scene);
        if (over.width > 0.5f && over.height > 0.5f && !within(over, cs[i].rest)) return false;
        for (size_t j = i + 1; j < cs.size(); ++j)
            if (cs[j].counts && !overlaps(cs[i].rest, cs[j].rest) && overlaps(a, grown(cs[j], g))) return false;
    }
    return true;
}

}  // namespace

EdgePlacement placeEdgeControls(const std::vector<EdgeControl>& controls, float minSide, const EdgeScreen& screen) {
    float need = 1;
    for (const EdgeControl& c : controls) {
        float side = std::min(c.rest.width, c.rest.height);
        if (c.counts && c.grows && side > 0) need = std::max(need, minSide / side);
    }
    EdgePlacement p;
    p.grow = need;
    if (!fits(controls, need, screen)) {
        float lo = 1, hi = need;  // 1 always fits: it is where the scene put them
        for (int i = 0; i < 20; ++i) {
            float mid = (lo + hi) * 0.5f;
            (fits(controls, mid, screen) ? lo : hi) = mid;
        }
        p.grow = lo;
    }
    for (const EdgeControl& c : controls) p.down.push_back(grown(c, p.grow).y < screen.topInset ? screen.topInset : 0);
    return p;
}

}  // namespace pr
