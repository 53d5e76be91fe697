#pragma once
// Keeps the UI laid out: fits every canvas to the window and runs every
// enabled layout group, in tree order (outer groups before inner ones), at the
// start of each frame (before pointer events are hit-tested) and at its end
// (before drawing). A canvas fits again only after the window or its rect
// changed, a group lays out again only after its rect, settings or children
// changed. After a canvas fitted a window of a new size, every ScreenKeeper
// hears of it once.
#include <vector>

#include "platform/scene/ComponentPick.h"
#include "platform/scene/RectTransform.h"

namespace pr {

class Canvas;
class HorizontalLayoutGroup;
class SceneTree;
struct Viewport;

class UiLayout {
public:
    explicit UiLayout(const Viewport& viewport);
    /// One layout pass over the active objects of `tree`.
    void layoutTree(SceneTree& tree);
    /// The window-pixel boxes of every active, enabled KeepClear of `tree`.
    /// Asked at a release, not every frame; the pick is taken again only
    /// after the tree changed shape.
    std::vector<Rect> keepClearRects(SceneTree& tree);

private:
    // Canvases and layout groups are few among many pictures: only they are
    // looked at, each as what it is (one of the two), picked with the tree's shape.
    ComponentPick laidOut_;
    struct Laid {
        GameObject* object;
        Component* component;
        Canvas* canvas;
        HorizontalLayoutGroup* group;
    };
    std::vector<Laid> laid_;
    void pickLaidOut(SceneTree& tree);
    // Picked only when the window changed size.
    ComponentPick keepers_;
    ComponentPick keepClear_;
    const Viewport& viewport_;
    int width_ = -1, height_ = -1;  // the window the keepers last heard of
    /// Once the window changed size.
    void tellKeepers(SceneTree& tree);
};

}  // namespace pr
