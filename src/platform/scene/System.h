#pragma once
// An engine service that takes part in the frame: physics, input, tweens,
// animators, particles, drawing. The engine calls its systems phase by phase
// in the order they were added.
namespace pr {

struct Time;

enum class Phase {
    Input,       // pointer events to the game
    Tweens,      // after the every-frame steps
    Animators,
    Particles,
    EndOfFrame,  // after destruction and scene switch, before drawing
};

class System {
public:
    virtual ~System() = default;
    /// One fixed physics step of `dt` scaled seconds.
    virtual void fixedStep(double dt) {}
    virtual void run(Phase phase, const Time& time) {}
    /// The running scene is about to end (a scene switch).
    virtual void sceneUnloading() {}
};

}  // namespace pr
