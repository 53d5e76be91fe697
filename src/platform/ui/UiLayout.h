#pragma once
// Keeps the UI laid out: fits every canvas to the window and runs every
// enabled layout group, in tree order (outer groups before inner ones), at the
// start of each frame (before pointer events are hit-tested) and at its end
// (before drawing). A canvas fits again only after the window or its rect
// changed, a group lays out again only after its rect, settings or children
// changed. After a canvas fitted a window of a new size, every ScreenKeeper
// hears of it once.
#include "platform/scene/ComponentPick.h"

namespace pr {

class SceneTree;

class UiLayout {
public:
    UiLayout();
    /// One layout pass over the active objects of `tree`.
    void layoutTree(SceneTree& tree);

private:
    // Canvases and layout groups are few among many pictures: only they are looked at.
    ComponentPick laidOut_;
    // Picked only when the window changed size.
    ComponentPick keepers_;
    int width_ = -1, height_ = -1;  // the window the keepers last heard of
    void tellKeepers(SceneTree& tree);
};

}  // namespace pr
