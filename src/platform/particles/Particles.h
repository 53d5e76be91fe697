#pragma once
// The service that steps every ParticleSystem once a frame, in tree order,
// after the animators.
#include "platform/scene/PickedWalk.h"

namespace pr {

struct Time;

class Particles {
public:
    Particles();
    /// One frame of every ParticleSystem.
    void run(const Time& time);

private:
    PickedWalk emitters_;
};

}  // namespace pr
