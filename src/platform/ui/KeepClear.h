#pragma once
// Marks a control a child must be able to press (the navigation buttons, the
// figures' button, the wardrobe's arrows): a picture put down over it is
// moved off it (KeepInView), and the UI layout keeps it out of the way of a
// banner and at least a finger's size (EdgeControls.h). Goes on the control
// itself, not on a group around it. With `control` off it marks something
// else a child needs along the top edge (the clothes line and its hats): that
// only moves out of the banner's way.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class KeepClear : public Component {
public:
    /// A control: grown to a finger's size, and pictures are kept off it.
    bool control = true;

    static void bind(ClassBinder<KeepClear>& b);

    /// The anchored position and scale the scene gave the control.
    Vec2 restPosition() const;
    Vec3 restScale() const;
    float grow() const { return grow_; }
    float down() const { return down_; }
    /// `grow` times its rest size and its rest distance from its anchor, then
    /// `down` of its parent's units lower (1 and 0: where the scene put it).
    void place(float grow, float down);

private:
    void takeRest() const;
    mutable bool rested_ = false;
    mutable Vec2 restPosition_;
    mutable Vec3 restScale_;
    float grow_ = 1, down_ = 0;
};

}  // namespace pr
