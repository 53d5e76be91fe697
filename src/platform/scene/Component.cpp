/*
 * Implements the parts of a component that reach its owner, its class record or the engine, such
 * as switching it on and off and scheduling its methods by name.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/Engine.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneTree.h"

namespace pr {

RectTransform& Component::transform() const { return owner_->transform(); }

const std::string& Component::className() const { return info_->name; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Only switching on tells the tree, and it does so before the hook runs.
    if (on && owner_)
        if (SceneTree* t = owner_->tree()) t->switchedOn();
    guarded(*this, "onEnabledChanged", [this] { onEnabledChanged(); });
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::invoke(const std::string& method, float seconds) {
    const MethodInfo* m = info_->method(method);
    // A delayed call carries no argument, so a method that takes an int is refused like an unknown
    // one.
    if (!m || m->takesInt) {
        Log::error(className() + ": no method \"" + method + "\" to call by name");
        return;
    }
    Engine::get().scheduler().schedule(*this, *m, seconds);
}


}  // namespace pr
