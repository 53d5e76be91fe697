#pragma once
// The service that steps every Animator once a frame, in tree order, in the
// Animators phase (after the tweens).
#include "platform/scene/PickedWalk.h"
#include "platform/scene/System.h"

namespace pr {

class Animators : public System {
public:
    Animators();
    void run(Phase phase, const Time& time) override;

private:
    PickedWalk animators_;
};

}  // namespace pr
