#pragma once
// The service that steps every ParticleSystem once a frame, in tree order,
// after the animators.
#include "platform/scene/PickedWalk.h"

namespace pr {

class SceneTree;
struct Time;

class Particles {
public:
    /// Steps the ParticleSystems of `tree`.
    explicit Particles(SceneTree& tree);
    /// One frame of every ParticleSystem.
    void run(const Time& time);

private:
    SceneTree& tree_;
    PickedWalk emitters_;
};

}  // namespace pr
