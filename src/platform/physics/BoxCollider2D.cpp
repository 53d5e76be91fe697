/*
 * Binds the box's size through its setter and derives its corners from size and offset.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/scene/Registry.h"

namespace pr {

void BoxCollider2D::bind(ClassBinder<BoxCollider2D>& b) {
    b.property("size", &BoxCollider2D::size, &BoxCollider2D::setSize).inherit<Collider2D>();
}

// Size {4, 2} with offset {1, 0} gives {-1, -1}, {3, -1}, {3, 1}, {-1, 1}.
void BoxCollider2D::localCorners(Vec2 (&out)[4]) const {
    Vec2 h = size_ * 0.5f, o = offset();
    out[0] = {o.x - h.x, o.y - h.y};
    out[1] = {o.x + h.x, o.y - h.y};
    out[2] = {o.x + h.x, o.y + h.y};
    out[3] = {o.x - h.x, o.y + h.y};
}

}  // namespace pr
