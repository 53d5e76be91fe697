#include "platform/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void HorizontalLayoutGroup::bind(ClassBinder<HorizontalLayoutGroup>& b) {
    b.field("padding", &HorizontalLayoutGroup::padding)
        .field("spacing", &HorizontalLayoutGroup::spacing)
        .field("childAlignment", &HorizontalLayoutGroup::childAlignment,
               {TextAnchor::UpperLeft, TextAnchor::LowerRight, TextAnchor::choices})
        .field("rows", &HorizontalLayoutGroup::rows);
}

namespace {

/// Anchored to the group's top left corner, the child keeps its size whatever
/// its anchors were; its bottom left corner goes to `at`.
void place(RectTransform& t, Vec2 at, Vec2 topLeft) {
    Vec2 size = t.size();
    t.setAnchors({0, 1});
    t.setSizeDelta(size);
    t.setAnchoredPosition(at + size.mul(t.pivot()) - topLeft);
}

}  // namespace

void HorizontalLayoutGroup::layout() {
    std::vector<RectTransform*> row;
    for (const auto& c : gameObject().children())
        if (c->activeSelf()) row.push_back(&c->transform());
    if (row.empty()) return;

    Rect box = transform().rect();
    if (!rows.empty()) return layoutRows(row, box);
    float total = spacing * static_cast<float>(row.size() - 1);
    for (RectTransform* t : row) total += t->size().x;
    float freeWidth = box.width - padding.left - padding.right;
    float freeHeight = box.height - padding.top - padding.bottom;
    float x = box.x + padding.left + (freeWidth - total) * anchorColumn(childAlignment);
    float low = box.y + padding.bottom;
    Vec2 topLeft{box.x, box.y + box.height};

    for (RectTransform* t : row) {
        Vec2 size = t->size();
        place(*t, {x, low + (freeHeight - size.y) * anchorRow(childAlignment)}, topLeft);
        x += size.x + spacing;
    }
}

void HorizontalLayoutGroup::spill(std::vector<Spot>& spots, float room) const {
    // What a row holds, `spacing` between each two.
    std::vector<float> used(rows.size(), -spacing);
    for (const Spot& s : spots) used[s.row] += s.t->size().x + spacing;
    // The last put on a full row (in sibling order) goes to the nearest row with room, below first.
    for (size_t i = spots.size(); i-- > 0;) {
        Spot& s = spots[i];
        float w = s.t->size().x + spacing;
        if (used[s.row] <= room) continue;
        for (size_t d = 1; d < rows.size() && used[s.row] > room; ++d)
            for (size_t to : {s.row + d, s.row - d})  // below, then above (wraps past 0 to out of range)
                if (to < rows.size() && used[to] + w <= room) {
                    used[s.row] -= w, used[to] += w, s.row = to;
                    break;
                }
    }
}

void HorizontalLayoutGroup::layoutRows(const std::vector<RectTransform*>& children, const Rect& box) {
    Vec2 topLeft{box.x, box.y + box.height};
    auto line = [&](size_t row) { return topLeft.y - rows[row]; };
    // Each child goes on the row whose line is the first at or below its
    // centre, where it was put along it.
    std::vector<Spot> spots;
    for (RectTransform* t : children) {
        Rect r = t->rect();
        Vec2 at = t->localPosition();
        size_t row = 0;
        while (row + 1 < rows.size() && line(row) > at.y + r.y + r.height / 2) ++row;
        spots.push_back({t, row, at.x + r.x});
    }
    float from = box.x + padding.left, to = box.x + box.width - padding.right;
    auto width = [](const Spot& s) { return s.t->size().x; };
    spill(spots, to - from);
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.row != b.row ? a.row < b.row : a.left < b.left; });
    for (size_t first = 0, end; first < spots.size(); first = end) {
        for (end = first; end < spots.size() && spots[end].row == spots[first].row;) ++end;
        // Moved along the row as little as keeps each inside the padding and
        // `spacing` from its neighbours; a row too full to do so runs out on the left.
        float next = from;
        for (size_t i = first; i < end; ++i) {
            spots[i].left = std::max(spots[i].left, next);
            next = spots[i].left + width(spots[i]) + spacing;
        }
        next = to;
        for (size_t i = end; i-- > first;) {
            spots[i].left = std::min(spots[i].left, next - width(spots[i]));
            next = spots[i].left - spacing;
        }
        for (size_t i = first; i < end; ++i) place(*spots[i].t, {spots[i].left, line(spots[i].row)}, topLeft);
    }
}

}  // namespace pr

namespace pr {

void HorizontalLayoutGroup::readInputs(Inputs& out) const {
    Rect box = transform().rect();
    out.box[0] = box.x, out.box[1] = box.y, out.box[2] = box.width, out.box[3] = box.height;
    float settings[6] = {padding.left, padding.right, padding.top, padding.bottom, spacing,
                         static_cast<float>(childAlignment)};
    std::copy(std::begin(settings), std::end(settings), out.settings);
    out.rows = rows;
    out.children.clear();
    for (const auto& c : gameObject().children()) {
        const RectTransform& t = c->transform();
        out.children.push_back({c.get(), c->activeSelf(), t.version(), t.size()});
    }
}

bool HorizontalLayoutGroup::layoutIfChanged() {
    readInputs(now_);
    if (laidOut_ && now_ == last_) return false;
    layout();
    // What the row is made of now, its own writes included: the next frame
    // lays out again only when something else changed.
    readInputs(last_);
    laidOut_ = true;
    return true;
}

}  // namespace pr
