#pragma once
// Tweens: a value of a scene object driven from where it is now to a target
// over some seconds along an easing curve.
//
//   scaleTo(t, {0, 0, 0}, 0.5f, Ease::InOutCubic, [] { ... });
//   moveTo(t, p, 1).setDelay(0.2f).setLoops(-1, LoopMode::Yoyo);
//   rotateTo(t, {0, 0, 180}, 1, Ease::InOutCirc).setLoops(-1, LoopMode::Incremental);
//
// Tweens run on scaled time unless told otherwise (time scale 0 freezes them),
// ease OutQuad unless told otherwise (the common default of tweening
// libraries, which scenes made for them expect), take their start value when
// they start (after any delay), and set the end
// value exactly when they finish. A tween ends without a word when its object
// is destroyed. Completion callbacks run once, guarded like every handler.
#include <functional>
#include <memory>

#include "platform/animation/Ease.h"
#include "platform/animation/TweenState.h"
#include "platform/animation/Tweens.h"
#include "platform/core/Math.h"

namespace pr {

class Component;
class GameObject;
class RectTransform;

/// A handle to a tween; it reads as inactive once the tween has ended.
/// The setters may be chained right after the tween is made.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}

    bool isActive() const;
    /// Ends the tween where it is, without its completion.
    void kill();

    /// Waits this long (in the tween's own time) before starting.
    TweenHandle& setDelay(float seconds);
    /// Passes in all (1 = once, -1 = until killed); a yoyo turns round each pass.
    TweenHandle& setLoops(int count, LoopMode mode = LoopMode::Restart);
    /// Runs on real time, so it goes on while the game is frozen.
    TweenHandle& setUnscaledTime(bool on = true);
    /// Runs `fn` once when the tween finishes; a failure is one error-log line.
    TweenHandle& onComplete(std::function<void()> fn);
    /// As above, as the handler `handler` of `owner`: through the dispatcher,
    /// and skipped when the owner is gone by then.
    TweenHandle& onComplete(Component& owner, const char* handler, std::function<void()> fn);

private:
    std::shared_ptr<TweenState> live() const;
    std::weak_ptr<TweenState> state_;
};

/// Starts a tween of any value of `object` through a getter and a setter
/// (V: float, Vec2, Vec3 or Color).
TweenHandle startTween(GameObject& object, std::unique_ptr<TweenValue> value, float seconds, Ease ease);

template <class V>
TweenHandle tweenValue(GameObject& object, std::function<V()> get, std::function<void(const V&)> set, V to,
                       float seconds, Ease ease) {
    return startTween(object, std::make_unique<ValueTween<V>>(std::move(get), std::move(set), to), seconds, ease);
}

/// Local scale to `to`.
TweenHandle scaleTo(RectTransform& t, Vec3 to, float seconds, Ease ease = defaultEase,
                    std::function<void()> onComplete = {});
/// World position to `to` (z included).
TweenHandle moveTo(RectTransform& t, Vec3 to, float seconds, Ease ease = defaultEase,
                   std::function<void()> onComplete = {});
/// World position x to `x`; y and z stay where they are each frame.
TweenHandle moveXTo(RectTransform& t, float x, float seconds, Ease ease = defaultEase,
                    std::function<void()> onComplete = {});
/// Local euler angles (degrees) to `euler`; Fast takes the shortest way round
/// (from 0 to 270 turns back by 90), FastBeyond360 goes by the numbers. With
/// incremental loops each pass turns once more by the same amount.
TweenHandle rotateTo(RectTransform& t, Vec3 euler, float seconds, Ease ease = defaultEase,
                     RotateMode mode = RotateMode::Fast, std::function<void()> onComplete = {});

/// Ends every tween of `o`, without completions.
void killTweensOf(const GameObject& o);

}  // namespace pr
