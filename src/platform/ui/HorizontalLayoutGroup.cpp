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
               {TextAnchor::UpperLeft, TextAnchor::LowerRight, TextAnchor::choices});
}

void HorizontalLayoutGroup::layout() {
    std::vector<RectTransform*> row;
    for (const auto& c : gameObject().children())
        if (c->activeSelf()) row.push_back(&c->transform());
    if (row.empty()) return;

    Rect box = transform().rect();
    float total = spacing * static_cast<float>(row.size() - 1);
    for (RectTransform* t : row) total += t->size().x;
    float freeWidth = box.width - padding.left - padding.right;
    float freeHeight = box.height - padding.top - padding.bottom;
    float x = box.x + padding.left + (freeWidth - total) * anchorColumn(childAlignment);
    float low = box.y + padding.bottom;
    Vec2 topLeft{box.x, box.y + box.height};

    for (RectTransform* t : row) {
        Vec2 size = t->size();
        float bottom = low + (freeHeight - size.y) * anchorRow(childAlignment);
        // Anchored to the group's top left corner, the child keeps its size
        // whatever its anchors were.
        t->setAnchors({0, 1});
        t->setSizeDelta(size);
        t->setAnchoredPosition(Vec2{x, bottom} + size.mul(t->pivot()) - topLeft);
        x += size.x + spacing;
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
