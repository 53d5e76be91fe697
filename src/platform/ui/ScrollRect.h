#pragma once
// A window onto content larger than itself: dragging moves the content along
// the allowed axes, never so far that the content stops covering the view.
//
// The view is the `viewport` object's rect when set, else this object's own.
// Content smaller than the view stays where its pivot puts it. Switching the
// component off (its enabled flag) stops it taking drags.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

struct Rect;

class ScrollRect : public Component, public PointerHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;
    bool horizontal = true;
    bool vertical = true;

    static void bind(ClassBinder<ScrollRect>& b);

    void onDrag(const PointerEvent& e) override;

    /// Moves the content by `delta` canvas units of this object's space, as
    /// far as the bounds allow along the enabled axes; returns the move made.
    Vec2 scrollBy(Vec2 delta);

private:
    Rect viewBounds() const;
    Rect contentBounds() const;
};

}  // namespace pr
