/*
 * Connects a component to its surroundings: its owner leads to the transform and tree, the tree to
 * the services, and its class info to the name and bound methods. Services can be reached only
 * while the owner is in a tree.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include <stdexcept>

#include "platform/scene/Dispatch.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/SceneTree.h"

namespace pr {

RectTransform& Component::transform() const { return owner_->transform(); }

SceneTree& Component::tree() const {
    SceneTree* t = owner_ ? owner_->tree() : nullptr;
    if (!t) throw std::logic_error(className() + ": a component outside a scene tree reaches no service");
    return *t;
}

const Services& Component::services() const { return tree().services(); }

const std::string& Component::className() const { return info_->name; }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on && owner_)
        if (SceneTree* t = owner_->tree()) t->switchedOn();
    // enabled_ is already changed, so the handler sees the new state; an exception it throws is
    // reported and does not reach the caller.
    guarded(*this, "onEnabledChanged", [this] { onEnabledChanged(); });
}

void Component::invoke(const std::string& method, float seconds) {
    const MethodInfo* m = info_->method(method);
    // A delayed call carries no argument, so methods taking an int are refused along with unknown
    // names.
    if (!m || m->takesInt) {
        Log::error(className() + ": no method \"" + method + "\" to call by name");
        return;
    }
    service<Scheduler>().schedule(*this, *m, seconds);
}

}  // namespace pr
