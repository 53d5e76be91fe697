#pragma once
// The service that steps every ParticleSystem once a frame, in tree order,
// in the Particles phase (after the animators).
#include "platform/scene/PickedWalk.h"
#include "platform/scene/System.h"

namespace pr {

class Particles : public System {
public:
    Particles();
    void run(Phase phase, const Time& time) override;

private:
    PickedWalk emitters_;
};

}  // namespace pr
