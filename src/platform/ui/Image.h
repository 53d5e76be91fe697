#pragma once
// A picture in its object's rect: the thing children see and touch. The
// renderer draws it; the pointer router hit-tests it.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/RectTransform.h"

namespace pr {

class Image : public Component {
public:
    /// Asset name: "pictures/door.svg", or "emoji:💎". Empty: a plain rectangle of `color`.
    std::string sprite;
    /// Multiplies the picture's colours (white leaves it as drawn).
    Color color;
    /// Whether a press on this picture counts; off lets presses through to what lies below.
    bool raycastTarget = true;
    /// Draws the picture as large as fits inside the rect without stretching it.
    bool preserveAspect = false;
    /// Draws the picture as small as covers the whole rect without stretching
    /// it, placed by the pivot, and cut to the rect: a background that fills
    /// the canvas is cropped at the window's edges, never squashed.
    bool cover = false;

    static void bind(ClassBinder<Image>& b);

    /// Makes the rect the sprite's own pixel size, collapsing stretched anchors
    /// (nothing changes when the sprite is empty or cannot load).
    void SetNativeSize();
};

/// The largest rect of the picture's aspect inside `r`, placed by the pivot the
/// way the object itself is (a centred pivot centres the picture): where a
/// picture that keeps its aspect is drawn. With `cover`, the smallest rect of
/// that aspect around `r` instead, placed the same way.
Rect fitAspect(Rect r, float aspect, Vec2 pivot, bool cover = false);

}  // namespace pr
