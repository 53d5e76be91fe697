#pragma once
// One running tween as the Tweens service keeps it: the object it belongs
// to, its timing, and the value it drives behind a small interface, so that
// any property with a getter and a setter can be tweened.
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/Ease.h"
#include "platform/core/Math.h"

namespace pr {

class Component;
class GameObject;

enum class LoopMode {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // passes alternate forwards and backwards
    Incremental,  // every pass goes on from where the last one ended, by the same change
};

/// How a rotation tween reaches its euler angles.
enum class RotateMode {
    Fast,           // the shortest way round, never more than half a turn
    FastBeyond360,  // straight to the numbers given: from 0 to 360 is a full turn
};

/// The value a tween drives. begin() takes the start value when the tween
/// starts (after its delay); apply(k) sets start + (end - start) * k.
class TweenValue {
public:
    virtual ~TweenValue() = default;
    virtual void begin() = 0;
    virtual void apply(float k) = 0;
};

inline float lerpValue(float a, float b, float k) { return a * (1 - k) + b * k; }
inline Vec2 lerpValue(Vec2 a, Vec2 b, float k) { return {lerpValue(a.x, b.x, k), lerpValue(a.y, b.y, k)}; }
inline Vec3 lerpValue(Vec3 a, Vec3 b, float k) {
    return {lerpValue(a.x, b.x, k), lerpValue(a.y, b.y, k), lerpValue(a.z, b.z, k)};
}
inline Color lerpValue(Color a, Color b, float k) {
    return {lerpValue(a.r, b.r, k), lerpValue(a.g, b.g, k), lerpValue(a.b, b.b, k), lerpValue(a.a, b.a, k)};
}

/// Euler angles (degrees) turned the shortest way, or straight to the numbers.
class RotationTween : public TweenValue {
public:
    RotationTween(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 to, RotateMode mode)
        : get_(std::move(get)), set_(std::move(set)), target_(to), mode_(mode) {}
    void begin() override;
    void apply(float k) override { set_(lerpValue(from_, to_, k)); }

private:
    std::function<Vec3()> get_;
    std::function<void(const Vec3&)> set_;
    Vec3 target_, from_{}, to_{};
    RotateMode mode_;
};

/// A tweened value of type V (float, Vec2, Vec3, Color) through a getter and a setter.
/// The blend a*(1-k) + b*k gives exactly b at k = 1, so a tween to 0 ends on 0.
template <class V>
class ValueTween : public TweenValue {
public:
    ValueTween(std::function<V()> get, std::function<void(const V&)> set, V to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}
    void begin() override { from_ = get_(); }
    void apply(float k) override { set_(lerpValue(from_, to_, k)); }

private:
    std::function<V()> get_;
    std::function<void(const V&)> set_;
    V from_{}, to_;
};

struct TweenState {
    std::weak_ptr<GameObject> object;
    std::unique_ptr<TweenValue> value;
    float duration = 0;
    Ease ease = defaultEase;
    float delay = 0;
    int loops = 1;  // passes in all; -1 runs until killed
    LoopMode loopMode = LoopMode::Restart;
    bool unscaledTime = false;

    std::function<void()> onComplete;
    /// When set, onComplete belongs to this component: it runs through the
    /// dispatcher under `handler`, and not at all once the component is gone.
    std::weak_ptr<Component> owner;
    std::string handler;

    double clock = 0;  // seconds since the tween was made, delay included
    bool started = false;
    bool dead = false;
};

}  // namespace pr
