#pragma once
// A rectangle collider, sized in its object's local (canvas) units.
#include "platform/physics/Collider2D.h"

namespace pr {

class BoxCollider2D : public Collider2D {
public:
    using Collider2D::Collider2D;
    static void bind(ClassBinder<BoxCollider2D>& b);

    Vec2 size() const { return size_; }
    void setSize(Vec2 s) {
        if (size_ == s) return;
        size_ = s;
        changed();
    }

    void localCorners(Vec2 (&out)[4]) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace pr
