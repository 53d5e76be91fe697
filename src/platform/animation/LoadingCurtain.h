#pragma once
// The loading curtain a play scene opens under: its panel covers the scene
// while the scene's pictures decode behind it, and it lifts once its opening
// animation has played and the pictures are all in, whichever comes later.
//
// It sits on the curtain's animated object, beside the Animator and the
// handlers of its animation events. An event at the end of the opening state
// calls Opened; the Animator then plays `lift`, whose events hide the panel.
// Until then the state after the opening one (a loop) keeps the child amused.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class LoadingCurtain : public Component {
public:
    Ref<GameObject> panel;      ///< what covers the scene; drawn alone while it is up
    std::string lift = "lift";  ///< the Animator state that lifts the curtain

    static void bind(ClassBinder<LoadingCurtain>& b);

    /// The scene's cover is this curtain's panel from the creation step on, so
    /// the scene's first drawn frame is the curtain.
    void awake() override;
    /// The opening animation has played: the curtain lifts when the pictures are in.
    void Opened();

private:
    bool opened_ = false;  ///< Opened was called; the lift waits for the pictures
};

}  // namespace pr
