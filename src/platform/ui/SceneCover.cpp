/*
 * Holds queued callbacks back until a list of picture names has drained. expect hands in the names
 * and whenAllIn queues the calls; deliver then prunes the names against the picture cache and
 * fires the queue once none is left. The panel and the callers are held weakly, so nothing here
 * keeps a closed scene's objects alive.
 */
#include "platform/ui/SceneCover.h"

#include <algorithm>
#include <utility>

#include "platform/pictures/PictureCache.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/GameObject.h"

namespace pr {

void SceneCover::cover(GameObject& panel) { panel_ = panel.weak_from_this(); }

const GameObject* SceneCover::panel() const {
    std::shared_ptr<GameObject> p = panel_.lock();
    return p && p->tree() && p->activeInHierarchy() ? p.get() : nullptr;
}

// Replaces the earlier list instead of adding to it.
void SceneCover::expect(std::vector<std::string> names) { expected_ = std::move(names); }

void SceneCover::whenAllIn(Component& caller, const char* handler, std::function<void()> then) {
    waiting_.push_back({caller.weak_from_this(), handler, std::move(then)});
}

void SceneCover::deliver() {
    if (expected_.empty() && waiting_.empty()) return;
    // In: its texture made (its pixels then go) or its pixels decoded.
    std::erase_if(expected_, [this](const std::string& name) {
        return pictures_.loaded(name) || pictures_.pixelsReady(name);
    });
    if (!expected_.empty()) return;
    // Moved out first, so a handler that calls whenAllIn again queues for a later delivery and
    // leaves the list being walked alone.
    std::vector<Waiting> ready = std::move(waiting_);
    waiting_.clear();
    for (Waiting& w : ready) {
        std::shared_ptr<Component> c = w.caller.lock();
        if (c && !c->hasEnded()) guarded(*c, w.handler, w.then);
    }
}

}  // namespace pr
