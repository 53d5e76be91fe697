#pragma once
// The service that steps every Animator once a frame, in tree order, in the
// Animators phase (after the tweens).
#include "platform/scene/System.h"

namespace pr {

class Animators : public System {
public:
    void run(Phase phase, const Time& time) override;
};

}  // namespace pr
