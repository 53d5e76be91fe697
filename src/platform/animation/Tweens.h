#pragma once
// The service that runs every tween, once a frame in the Tweens phase, in the
// order the tweens were made. Tweens made while it runs (a completion that
// starts the next tween) take their first step in the next frame.
#include <memory>
#include <vector>

#include "platform/animation/TweenState.h"
#include "platform/scene/System.h"

namespace pr {

class Tweens : public System {
public:
    /// Takes a new tween; it starts counting from this frame's Tweens phase.
    void add(std::shared_ptr<TweenState> t);
    /// Ends every tween of `o` without its completion.
    void killAll(const GameObject& o);
    /// Tweens still running.
    size_t count() const;

    void run(Phase phase, const Time& time) override;

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace pr
