#pragma once
// The service that runs every tween, once a frame after the every-frame steps,
// in the order the tweens were made. Tweens made while it runs (a completion that
// starts the next tween) take their first step in the next frame.
#include <memory>
#include <vector>

#include "platform/animation/TweenState.h"

namespace pr {

struct Time;

class Tweens {
public:
    /// Takes a new tween; it starts counting from this frame's tween step.
    void add(std::shared_ptr<TweenState> t);
    /// Ends every tween of `o` without its completion.
    void killAll(const GameObject& o);
    /// Tweens still running.
    size_t count() const;

    /// One frame of every tween.
    void run(const Time& time);

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace pr
