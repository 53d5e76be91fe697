#pragma once
// The service that steps every ParticleSystem once a frame, in tree order,
// in the Particles phase (after the animators).
#include "platform/scene/System.h"

namespace pr {

class Particles : public System {
public:
    void run(Phase phase, const Time& time) override;
};

}  // namespace pr
