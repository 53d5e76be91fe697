/*
 * Builds tweens, registers them with the Tweens service of the object's scene tree and adjusts
 * them through handles. The functions for scale, position and rotation wrap a getter and a setter
 * in a value object, and startTween puts that into a shared TweenState. A handle holds only a weak
 * reference to this state, so its setters do nothing once the tween has ended.
 */
#include "platform/animation/Tween.h"

#include <cmath>
#include <stdexcept>

#include "platform/scene/Component.h"
#include "platform/scene/SceneTree.h"
#include "platform/animation/Tweens.h"
#include "platform/scene/RectTransform.h"

namespace pr {

namespace {

/// The tweens of the tree `o` is in: its engine runs them.
Tweens& tweensOf(const GameObject& o) {
    SceneTree* tree = o.tree();
    if (!tree) throw std::logic_error("\"" + o.path() + "\" is in no scene tree: nothing would run its tween");
    return tree->services().get<Tweens>();
}

TweenHandle withCompletion(TweenHandle h, std::function<void()> fn) {
    if (fn) h.onComplete(std::move(fn));
    return h;
}

}  // namespace

// A tween marked dead stays in the service's list until the next sweep, so a successful lock alone
// does not mean it is still running.
std::shared_ptr<TweenState> TweenHandle::live() const {
    auto s = state_.lock();
    return s && !s->dead ? s : nullptr;
}

bool TweenHandle::isActive() const { return live() != nullptr; }

void TweenHandle::kill() {
    if (auto s = live()) s->dead = true;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto s = live()) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopMode mode) {
    if (auto s = live()) {
        // Any negative count becomes -1, the endless value, and 0 becomes one pass.
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopMode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::setUnscaledTime(bool on) {
    if (auto s = live()) s->unscaledTime = on;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto s = live()) {
        s->onComplete = std::move(fn);
        s->owner.reset();
        // A handler name left from an earlier call would send completion down the owner's path,
        // where the owner just reset makes it skip the callback.
        s->handler.clear();
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(Component& owner, const char* handler, std::function<void()> fn) {
    if (auto s = live()) {
        s->onComplete = std::move(fn);
        s->owner = owner.shared_from_this();
        // The service takes an empty name to mean that there is no owner, so a null or empty one
        // gets a default.
        s->handler = handler && *handler ? handler : "onComplete";
    }
    return *this;
}

TweenHandle startTween(GameObject& object, std::unique_ptr<TweenValue> value, float seconds, Ease ease) {
    auto s = std::make_shared<TweenState>();
    s->object = object.shared_from_this();
    s->value = std::move(value);
    s->duration = seconds > 0 ? seconds : 0;
    s->ease = ease;
    // Throws std::logic_error when the object is in no tree, so no handle is returned for a tween
    // that would never run.
    tweensOf(object).add(s);
    return TweenHandle(s);
}

TweenHandle scaleTo(RectTransform& t, Vec3 to, float seconds, Ease ease, std::function<void()> onComplete) {
    RectTransform* r = &t;
    auto h = tweenValue<Vec3>(
        t.gameObject(), [r] { return r->localScale(); }, [r](const Vec3& v) { r->setLocalScale(v); }, to, seconds, ease);
    return withCompletion(h, std::move(onComplete));
}

TweenHandle moveTo(RectTransform& t, Vec3 to, float seconds, Ease ease, std::function<void()> onComplete) {
    RectTransform* r = &t;
    auto h = tweenValue<Vec3>(
        t.gameObject(), [r] { return r->worldPosition(); }, [r](const Vec3& v) { r->setWorldPosition(v); }, to,
        seconds, ease);
    return withCompletion(h, std::move(onComplete));
}

TweenHandle moveXTo(RectTransform& t, float x, float seconds, Ease ease, std::function<void()> onComplete) {
    RectTransform* r = &t;
    auto h = tweenValue<float>(
        t.gameObject(), [r] { return r->worldPosition().x; },
        [r](const float& v) {
            Vec3 p = r->worldPosition();
            r->setWorldPosition({v, p.y, p.z});
        },
        x, seconds, ease);
    return withCompletion(h, std::move(onComplete));
}

TweenHandle rotateTo(RectTransform& t, Vec3 euler, float seconds, Ease ease, RotateMode mode,
                     std::function<void()> onComplete) {
    RectTransform* r = &t;
    auto value = std::make_unique<RotationTween>([r] { return r->localEulerAngles(); },
                                                 [r](const Vec3& v) { r->setLocalEulerAngles(v); }, euler, mode);
    return withCompletion(startTween(t.gameObject(), std::move(value), seconds, ease), std::move(onComplete));
}

namespace {
/// `degrees` brought into (-180, 180]: the shortest turn to the same place.
float shortestTurn(float degrees) {
    // fmod keeps the sign and leaves d between -360 and 360, so one correction is enough: 270
    // becomes -90, and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

void RotationTween::begin() {
    from_ = get_();
    to_ = target_;
    // The end is the start plus the shortest turn, so it may lie outside 0 to 360: from 350 to 10
    // the difference of -340 becomes 20, and to_ is 370. Blending then goes forward through 360
    // and not back through 180.
    if (mode_ == RotateMode::Fast)
        to_ = {from_.x + shortestTurn(target_.x - from_.x), from_.y + shortestTurn(target_.y - from_.y),
               from_.z + shortestTurn(target_.z - from_.z)};
}

void killTweensOf(const GameObject& o) {
    // Without a tree this does nothing, where startTween would throw.
    if (SceneTree* tree = o.tree()) tree->services().get<Tweens>().killAll(o);
}

}  // namespace pr
