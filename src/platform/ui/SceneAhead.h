#pragma once
// Reads a scene ahead while the button that opens it is held: between a
// child's press and the release that switches, the scene's files are parsed
// and its pictures (and the sounds kept to it) decoded on workers, so the
// switch finds them ready. The switch itself is the button's, as before.
#include "platform/scene/Component.h"

namespace pr {

class SceneAhead : public Component, public PointerHandler {
public:
    int buildIndex = -1;  ///< the scene the button opens

    static void bind(ClassBinder<SceneAhead>& b);

    void onPointerDown(const PointerEvent& e) override;
    /// A press taken back (slid off the button) goes back to the scene the
    /// project reads ahead.
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace pr
