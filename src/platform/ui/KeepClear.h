#pragma once
// Marks what a child must be able to press (the navigation buttons): a
// picture put down over it is moved off it (see KeepInView).
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/RectTransform.h"

namespace pr {

class SceneTree;

class KeepClear : public Component {
public:
    static void bind(ClassBinder<KeepClear>&) {}
};

/// The window-pixel boxes of every active, enabled KeepClear of `tree`. Asked
/// at a release, not every frame; the pick is taken again only after the tree changed shape.
std::vector<Rect> keepClearRects(SceneTree& tree);

}  // namespace pr
