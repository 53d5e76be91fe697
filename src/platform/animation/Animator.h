#pragma once
// Plays keyframed states on an object and the children below it: a door that
// swings open, a panel that pops in, a button that pulses.
//
// One state plays at a time (the single layer, layer 0). The animator enters
// its default state when it is created (the first state when "defaultState"
// is empty), and again after its object has been switched off and on. Each
// frame the Animators service steps it on scaled time, or on real time with
// "unscaledTime" (panels shown while the game is frozen); switching the
// component off pauses it where it is.
//
// Events of a state call a method by name (no argument or one int) on every
// component of the animator's object that has it, through the dispatcher.
// Each event fires once each time the play head passes it, in time order,
// also when one frame passes several events or wraps a loop.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimClip.h"
#include "platform/scene/Component.h"

namespace pr {

struct Time;

class Animator : public Component {
public:
    AnimStates states;
    std::string defaultState;
    bool unscaledTime = false;

    static void bind(ClassBinder<Animator>& b);

    /// Plays `state` from its start; an unknown name is one error-log line and changes nothing.
    void Play(const std::string& state);
    bool IsInState(const std::string& state) const;
    /// The playing state's name ("" before there is one).
    std::string currentState() const;
    /// Seconds into the playing state.
    float stateTime() const { return static_cast<float>(time_); }

    /// Advances the play head by `seconds`.
    void step(double seconds);
    /// Back to the start of the default state.
    void reset();
    /// The Animators service's step each frame: a reset when the object has
    /// gone off, else a step on the animator's clock while it is switched on.
    void tick(const Time& time);

    void awake() override;

private:
    void enter(int index);
    void resolveTargets();
    /// Applies the playing state at the play head; fires events in the passed span.
    void sample();
    /// Fires the events of the playing state in [from, to] (from excluded unless at the state's start).
    bool fireEvents(double from, double to, bool fromStart);
    void fire(const AnimEvent& e);
    /// One span of the play head; returns the seconds left over for the next span.
    double advanceOnce(double seconds);

    int current_ = -1;
    bool wasActive_ = false;
    double time_ = 0;
    bool atStart_ = true;       // events at time 0 of the state are still due
    unsigned entries_ = 0;      // counts state changes, so events that switch state stop the step
    std::vector<std::weak_ptr<GameObject>> targets_;
    std::vector<bool> warned_;  // one error line per track and entry
    std::vector<std::array<float, 4>> entry_;  // each track's value at the state's entry
};

}  // namespace pr
