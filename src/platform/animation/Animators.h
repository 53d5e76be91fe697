#pragma once
// The service that steps every Animator once a frame, in tree order, after
// the tweens.
#include "platform/scene/PickedWalk.h"

namespace pr {

class SceneTree;
struct Time;

class Animators {
public:
    /// Steps the Animators of `tree`.
    explicit Animators(SceneTree& tree);
    /// One frame of every Animator.
    void run(const Time& time);

private:
    SceneTree& tree_;
    PickedWalk animators_;
};

}  // namespace pr
