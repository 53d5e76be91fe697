#pragma once
// Keeps the UI laid out: fits every canvas to the window and runs every
// enabled layout group, in tree order (outer groups before inner ones), at the
// start of each frame (before pointer events are hit-tested) and at its end
// (before drawing).
#include "platform/scene/System.h"

namespace pr {

class SceneTree;

class UiLayout : public System {
public:
    void run(Phase phase, const Time& time) override;
    /// One layout pass over the active objects of `tree`.
    static void layoutTree(SceneTree& tree);
};

}  // namespace pr
