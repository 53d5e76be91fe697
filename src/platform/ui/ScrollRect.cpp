#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/scene/Camera.h"
#include "platform/scene/Viewport.h"
#include "platform/scene/Registry.h"

namespace pr {

void ScrollRect::bind(ClassBinder<ScrollRect>& b) {
    b.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}

namespace {

/// The box around `t`'s rect as seen through `toSpace` (world to some local space).
Rect boundsIn(const RectTransform& t, const Affine& toSpace) {
    Rect r = t.rect();
    Affine m = toSpace * t.localToWorld();
    Vec2 corners[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
    Vec2 lo = m.apply(corners[0]), hi = lo;
    for (Vec2 c : corners) {
        Vec2 p = m.apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// How far content spanning [lo, lo + size] may move by `d` inside a view
/// spanning [viewLo, viewLo + viewSize]. Content smaller than the view counts
/// as view-sized, placed around its pivot, so it cannot move at all.
float clampedMove(float viewLo, float viewSize, float lo, float size, float pivot, float d) {
    if (size < viewSize) {
        lo -= (viewSize - size) * pivot;
        size = viewSize;
    }
    constexpr float slack = 0.001f;
    float gapLow = lo + d - viewLo;                       // > 0: the low edge came inside the view
    float gapHigh = viewLo + viewSize - (lo + size + d);  // > 0: the high edge came inside the view
    if (gapLow > slack) return d - gapLow;
    if (gapHigh > slack) return d + gapHigh;
    return d;
}

}  // namespace

Rect ScrollRect::viewBounds() const {
    if (GameObject* v = viewport.get()) return boundsIn(v->transform(), transform().localToWorld().inverse());
    return transform().rect();
}

Rect ScrollRect::contentBounds() const {
    return boundsIn(content.get()->transform(), transform().localToWorld().inverse());
}

Vec2 ScrollRect::scrollBy(Vec2 delta) {
    GameObject* c = content.get();
    if (!c || transform().localToWorld().determinant() == 0) return {};
    Rect view = viewBounds(), box = contentBounds();
    Vec2 pivot = c->transform().pivot();
    Vec2 move{horizontal ? clampedMove(view.x, view.width, box.x, box.width, pivot.x, delta.x) : 0.0f,
              vertical ? clampedMove(view.y, view.height, box.y, box.height, pivot.y, delta.y) : 0.0f};
    Vec2 world = transform().localToWorld().applyVector(move);
    GameObject* parent = c->parent();
    Vec2 local = parent ? parent->transform().localToWorld().inverse().applyVector(world) : world;
    c->transform().setAnchoredPosition(c->transform().anchoredPosition() + local);
    return move;
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (!isActiveAndEnabled()) return;
    Camera cam = service<const Viewport>().camera();
    Vec2 world = e.delta / cam.pixelsPerUnit();  // the delta already counts y up, as the world does
    scrollBy(transform().localToWorld().inverse().applyVector(world));
}

}  // namespace pr
