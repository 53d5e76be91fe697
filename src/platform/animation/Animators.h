#pragma once
// The service that steps every Animator once a frame, in tree order, after
// the tweens.
#include "platform/scene/PickedWalk.h"

namespace pr {

struct Time;

class Animators {
public:
    Animators();
    /// One frame of every Animator.
    void run(const Time& time);

private:
    PickedWalk animators_;
};

}  // namespace pr
