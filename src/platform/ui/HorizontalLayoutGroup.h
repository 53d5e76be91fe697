#pragma once
// Lays its active children out in a row, left to right in sibling order,
// each frame while enabled. Children keep their own sizes; the group only
// places them (anchoring each to its top left corner).
//
// With `rows` the children stand on lines, as things on the boards of a shelf:
// each on the first line at or below its centre (so a child put on a board
// stays on it; the lines lie more than half a child's height apart), where it
// was put along it, moved aside as little as keeps it inside the padding and
// `spacing` from its neighbours. What a full row has no room for goes to the
// nearest row with room (below first); with none, the row runs out on the left.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Anchor.h"

namespace pr {

class RectTransform;
struct Rect;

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
    /// Where the row sits in the free space: one of TextAnchor (Anchor.h);
    /// not used with rows.
    int childAlignment = TextAnchor::UpperLeft;
    /// The lines the rows stand on, in canvas units below the group's top
    /// edge, top row first; empty for a single row.
    std::vector<float> rows;

    static void bind(ClassBinder<HorizontalLayoutGroup>& b);

    /// Places the children now.
    void layout();
    /// Places the children if anything the row is made from or sets (the
    /// group's rect and settings, the children, their order, active flags and
    /// rects) changed since the last layout; the layout's own writes do not
    /// count. True when it laid out.
    bool layoutIfChanged();

private:
    /// A child on a row, and where its left edge goes.
    struct Spot {
        RectTransform* t;
        size_t row;
        float left;
    };
    void layoutRows(const std::vector<RectTransform*>& children, const Rect& box);
    /// Moves children off rows fuller than `room` to the nearest rows that have room.
    void spill(std::vector<Spot>& spots, float room) const;

    /// Everything layout() reads or writes, to tell whether running it again could move anything.
    struct Inputs {
        struct Child {
            const GameObject* object;
            bool active;
            uint64_t version;  // of its rect's own values
            Vec2 size;         // which may also follow the group's size
            bool operator==(const Child&) const = default;
        };
        float box[4];
        float settings[6];
        std::vector<float> rows;
        std::vector<Child> children;
        bool operator==(const Inputs&) const = default;
    };
    void readInputs(Inputs& out) const;

    Inputs last_{}, now_{};
    bool laidOut_ = false;
};

}  // namespace pr
