#pragma once
// Lays its active children out in a row, left to right in sibling order,
// each frame while enabled. Children keep their own sizes; the group only
// places them (anchoring each to its top left corner).
#include "platform/scene/Component.h"
#include "platform/ui/Anchor.h"

namespace pr {

/// Space kept free inside the group's edges, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class B>
    static void bindRecord(B& b) {
        b.field("left", &Padding::left)
            .field("right", &Padding::right)
            .field("top", &Padding::top)
            .field("bottom", &Padding::bottom);
    }
};

class HorizontalLayoutGroup : public Component {
public:
    Padding padding;
    /// Canvas units between neighbours.
    float spacing = 0;
    /// Where the row sits in the free space: one of TextAnchor (Anchor.h).
    int childAlignment = TextAnchor::UpperLeft;

    static void bind(ClassBinder<HorizontalLayoutGroup>& b);

    /// Places the children now.
    void layout();
};

}  // namespace pr
