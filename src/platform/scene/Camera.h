#pragma once
// The orthographic camera every scene is drawn through: centred on the world
// origin, 10 world units high, the width following the window's aspect.
#include <algorithm>

#include "platform/core/Math.h"
#include "platform/scene/RectTransform.h"

namespace pr {

struct Camera {
    static constexpr float viewHeight = 10.0f;  // world units from the bottom to the top of the window

    int width = 1920, height = 1080;  // window pixels

    float pixelsPerUnit() const { return height / viewHeight; }
    /// World to window pixels, origin top left, y down.
    Vec2 worldToScreen(Vec2 w) const {
        float k = pixelsPerUnit();
        return {width * 0.5f + w.x * k, height * 0.5f - w.y * k};
    }
    Vec2 screenToWorld(Vec2 s) const {
        float k = pixelsPerUnit();
        return {(s.x - width * 0.5f) / k, (height * 0.5f - s.y) / k};
    }
    /// The window-pixel box around an object's rectangle: x, y (top left), w, h.
    Rect screenRect(const RectTransform& t) const {
        Rect r = t.rect();
        Affine m = t.localToWorld();
        Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (Vec2 c : corners) {
            Vec2 s = worldToScreen(m.apply(c));
            minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
};

}  // namespace pr
