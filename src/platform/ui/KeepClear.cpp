/*
 * Places a control from a remembered rest pose, so each placement replaces the last one instead of
 * adding to it.
 */
#include "platform/ui/KeepClear.h"

#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void KeepClear::bind(ClassBinder<KeepClear>& b) { b.field("control", &KeepClear::control); }

// The rest is taken when first asked, before any placement: the scene's own values.
void KeepClear::takeRest() const {
    if (rested_) return;
    rested_ = true;
    restPosition_ = transform().anchoredPosition();
    restScale_ = transform().localScale();
}

Vec2 KeepClear::restPosition() const {
    takeRest();
    return restPosition_;
}

Vec3 KeepClear::restScale() const {
    takeRest();
    return restScale_;
}

void KeepClear::place(float grow, float down) {
    // Has to come before the writes below, or a first placement would be remembered as the rest
    // pose.
    takeRest();
    grow_ = grow, down_ = down;
    RectTransform& t = transform();
    // `down` is not scaled: rest (-80, -60) with grow 1.5 and down 40 gives (-120, -130).
    t.setAnchoredPosition({restPosition_.x * grow, restPosition_.y * grow - down});
    t.setLocalScale({restScale_.x * grow, restScale_.y * grow, restScale_.z});
}

}  // namespace pr
