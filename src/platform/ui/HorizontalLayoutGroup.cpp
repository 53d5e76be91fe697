#include "platform/ui/HorizontalLayoutGroup.h"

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
PR_COMPONENT(HorizontalLayoutGroup);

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
