#include "platform/animation/Tween.h"

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RectTransform.h"

namespace pr {

namespace {

Tweens& tweens() { return Engine::get().tweens(); }

TweenHandle withCompletion(TweenHandle h, std::function<void()> fn) {
    if (fn) h.onComplete(std::move(fn));
    return h;
}

}  // namespace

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
        s->handler.clear();
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(Component& owner, const char* handler, std::function<void()> fn) {
    if (auto s = live()) {
        s->onComplete = std::move(fn);
        s->owner = owner.shared_from_this();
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
    tweens().add(s);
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

TweenHandle rotateTo(RectTransform& t, float degrees, float seconds, Ease ease, std::function<void()> onComplete) {
    RectTransform* r = &t;
    auto h = tweenValue<float>(
        t.gameObject(), [r] { return r->localEulerAngles().z; }, [r](const float& z) { r->setLocalRotationZ(z); },
        degrees, seconds, ease);
    return withCompletion(h, std::move(onComplete));
}

void killTweensOf(const GameObject& o) { tweens().killAll(o); }

}  // namespace pr
