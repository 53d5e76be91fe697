#include "platform/animation/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Dispatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace pr {

namespace {

// Float sums of frame times fall a hair short of the intended end.
constexpr double kEndSlack = 1e-6;

void complete(TweenState& t, const GameObject& o) {
    if (!t.onComplete) return;
    if (!t.handler.empty()) {
        auto owner = t.owner.lock();
        if (owner && !owner->isMarkedForDestroy()) guarded(*owner, t.handler.c_str(), t.onComplete);
        return;
    }
    guardedAt("Tween", "onComplete", o, t.onComplete);
}

/// Progress within one pass, turned round on the backward passes of a yoyo.
float passProgress(const TweenState& t, long pass, double within) {
    float s = t.duration > 0 ? static_cast<float>(within / t.duration) : 1.0f;
    if (t.loopMode == LoopMode::Yoyo && pass % 2 == 1) s = 1 - s;
    return s;
}

/// Advances one tween; true when it has finished this step.
bool advance(TweenState& t, double dt) {
    t.clock += dt;
    if (!t.started) {
        if (t.clock < t.delay - kEndSlack) return false;
        t.clock = std::max(0.0, t.clock - t.delay);
        t.started = true;
        t.value->begin();
    }
    double total = t.loops < 0 ? INFINITY : static_cast<double>(t.duration) * t.loops;
    bool incremental = t.loopMode == LoopMode::Incremental;
    if (t.clock >= total - kEndSlack) {
        bool endsBackwards = t.loopMode == LoopMode::Yoyo && t.loops % 2 == 0;
        t.value->apply(incremental ? static_cast<float>(t.loops) : endsBackwards ? 0.0f : 1.0f);
        return true;
    }
    if (t.duration <= 0) return false;  // a zero-length endless tween only holds its start
    long pass = static_cast<long>(t.clock / t.duration);
    double within = t.clock - static_cast<double>(pass) * t.duration;
    float k = ease(t.ease, passProgress(t, pass, within));
    // Pass n of an incremental tween runs from start + n changes to start + n + 1.
    t.value->apply(incremental ? static_cast<float>(pass) + k : k);
    return false;
}

}  // namespace

void Tweens::add(std::shared_ptr<TweenState> t) { tweens_.push_back(std::move(t)); }

void Tweens::killAll(const GameObject& o) {
    for (const auto& t : tweens_)
        if (t->object.lock().get() == &o) t->dead = true;
}

size_t Tweens::count() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; });
}

void Tweens::run(const Time& time) {
    if (tweens_.empty()) return;  // most frames: nothing to copy or sweep
    auto running = tweens_;  // completions may make new tweens
    for (const auto& t : running) {
        if (t->dead) continue;
        auto o = t->object.lock();
        if (!o || o->isMarkedForDestroy()) {
            t->dead = true;  // its object is gone: end without a word
            continue;
        }
        double dt = t->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        if (dt <= 0) continue;
        if (advance(*t, dt)) {
            t->dead = true;
            complete(*t, *o);
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

}  // namespace pr
