#pragma once
// Keeps a collider's Box2D fixture in step with its component: created when
// the collider comes on, moved when it changes body, reshaped when its
// object's world transform changes, dropped when it goes off or has no area.
// Internal to src/platform/physics.
#include <box2d/box2d.h>

#include "platform/physics/detail/WorldRecords.h"

namespace pr {

struct ColliderSync {
    /// The collider's outline in `body`'s frame; false when it has no area
    /// (zero size or scale on an axis), which Box2D must never see.
    static bool outline(const Collider2D& c, const b2Body& body, Vec2 (&out)[4]);

    /// Brings the fixture in line with the component. Bodies are synced first.
    /// Sets `groundMoved` when a static-world fixture changed in place. True
    /// when the fixture was made, dropped, moved to another body, reshaped or
    /// refiltered: its overlaps may have changed.
    static bool apply(ColliderRecord& r, b2Body& ground, bool& groundMoved);

    /// Removes the fixture, if any.
    static void drop(ColliderRecord& r);
};

}  // namespace pr
