#include "platform/scene/SceneTree.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

namespace {

void collect(const std::shared_ptr<GameObject>& o, std::vector<std::shared_ptr<GameObject>>& out) {
    out.push_back(o);
    auto kids = o->children();  // a snapshot: handlers may edit the tree
    for (const auto& c : kids) collect(c, out);
}

void collectActive(const std::shared_ptr<GameObject>& o, std::vector<std::shared_ptr<GameObject>>& out) {
    if (!o->activeSelf()) return;
    out.push_back(o);
    for (const auto& c : o->children()) collectActive(c, out);
}

GameObject* findIn(const GameObject& o, const std::string& name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (const auto& c : o.children())
        if (GameObject* f = findIn(*c, name)) return f;
    return nullptr;
}

}  // namespace

SceneTree::SceneTree() = default;

SceneTree::~SceneTree() {
    // Children first would be the natural order, but nothing may run now:
    // just drop every object.
    for (auto& r : roots_) r->tree_ = nullptr;
    for (auto& r : kept_) r->tree_ = nullptr;
}

void SceneTree::addRoot(std::shared_ptr<GameObject> o, bool deferAwake) {
    o->tree_ = this;
    o->parent_ = nullptr;
    roots_.push_back(o);
    if (!deferAwake && o->activeInHierarchy()) awakeSubtree(*o);
}

void SceneTree::removeRoot(GameObject* o) {
    for (auto* list : {&roots_, &kept_}) {
        auto it = std::find_if(list->begin(), list->end(), [o](const auto& p) { return p.get() == o; });
        if (it != list->end()) list->erase(it);
    }
}

void SceneTree::keepAcrossLoads(GameObject& o) {
    GameObject& r = o.root();
    if (r.persistent_ || r.tree_ != this) return;
    auto self = r.shared_from_this();
    removeRoot(&r);
    r.persistent_ = true;
    kept_.push_back(self);
}

GameObject* SceneTree::find(const std::string& name) const {
    for (const auto* list : {&roots_, &kept_})
        for (const auto& r : *list)
            if (GameObject* f = findIn(*r, name)) return f;
    return nullptr;
}

GameObject* SceneTree::findPath(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto* list : {&roots_, &kept_})
        for (const auto& r : *list) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r.get();
            if (GameObject* f = r->findPath(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

std::vector<std::shared_ptr<GameObject>> SceneTree::allObjects() const {
    std::vector<std::shared_ptr<GameObject>> out;
    auto roots = roots_;
    auto kept = kept_;
    for (const auto& r : roots) collect(r, out);
    for (const auto& r : kept) collect(r, out);
    return out;
}

void SceneTree::awakeSubtree(GameObject& o) {
    std::vector<std::shared_ptr<GameObject>> objects;
    collectActive(o.shared_from_this(), objects);
    for (const auto& obj : objects) {
        auto comps = obj->components();
        for (const auto& c : comps) {
            // An earlier creation step may have switched this object off again.
            if (c->awoken_ || !obj->activeInHierarchy()) continue;
            c->awoken_ = true;
            guarded(*c, "awake", [&] { c->awake(); });
            pendingStart_.push_back(c);
        }
    }
}

void SceneTree::awakeAll() {
    auto roots = roots_;
    for (const auto& r : roots)
        if (r->activeSelf()) awakeSubtree(*r);
}

void SceneTree::componentAdded(Component& c) {
    if (!c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
    pendingStart_.push_back(c.shared_from_this());
}

void SceneTree::startPending() {
    // Scene-start steps may activate more objects; those start in this pass too.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (const auto& w : batch) {
            auto c = w.lock();
            if (!c || c->started_ || c->doomed_ || c->owner_->isMarkedForDestroy()) continue;
            if (!c->isActiveAndEnabled()) {
                pendingStart_.push_back(c);  // starts when it is next switched on
                continue;
            }
            c->started_ = true;
            guarded(*c, "start", [&] { c->start(); });
        }
        // Those waiting for their object to come on again are not due yet.
        if (std::all_of(pendingStart_.begin(), pendingStart_.end(), [](const auto& w) {
                auto c = w.lock();
                return !c || !c->isActiveAndEnabled();
            }))
            break;
    }
}

void SceneTree::updateAll() {
    std::vector<std::shared_ptr<Component>> comps;
    for (const auto* list : {&roots_, &kept_}) {
        std::vector<std::shared_ptr<GameObject>> objects;
        for (const auto& r : *list) collectActive(r, objects);
        for (const auto& o : objects)
            for (const auto& c : o->components()) comps.push_back(c);
    }
    for (const auto& c : comps)
        if (c->started_ && c->isActiveAndEnabled()) guarded(*c, "update", [&] { c->update(); });
}

void SceneTree::destroy(GameObject& o) {
    if (o.doomed_) return;
    o.doomed_ = true;
    doomedObjects_.push_back(o.shared_from_this());
}

void SceneTree::destroy(Component& c) {
    if (c.doomed_) return;
    if (dynamic_cast<RectTransform*>(&c)) return;  // an object's rect goes only with the object
    c.doomed_ = true;
    doomedComponents_.push_back(c.shared_from_this());
}

void SceneTree::endComponent(Component& c) {
    c.doomed_ = true;
    guarded(c, "onDestroy", [&] { c.onDestroy(); });
    for (auto& hook : componentEnding) hook(c);
}

void SceneTree::endObject(GameObject& o) {
    o.doomed_ = true;
    for (const auto& child : o.children()) endObject(*child);
    for (const auto& c : o.components()) endComponent(*c);
}

void SceneTree::flushDestroyed() {
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (const auto& c : comps) {
            endComponent(*c);
            auto& list = c->owner_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
        }
        auto objects = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (const auto& o : objects) {
            endObject(*o);
            if (o->parent_) o->parent_->detachChild(o.get());
            else removeRoot(o.get());
            o->parent_ = nullptr;
            o->tree_ = nullptr;
        }
    }
}

void SceneTree::unloadScene() {
    auto roots = std::move(roots_);
    roots_.clear();
    for (const auto& r : roots) endObject(*r);
    for (const auto& r : roots) r->tree_ = nullptr;
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const auto& w) { return w.expired(); }),
                        pendingStart_.end());
}

namespace {

std::shared_ptr<GameObject> copySubtree(const GameObject& src, CloneMap& map) {
    auto copy = GameObject::create(src.name());
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->setActive(src.activeSelf());
    map.objects[&src] = copy;
    for (const auto& c : src.components()) {
        if (c->isMarkedForDestroy()) continue;
        Component* dst = dynamic_cast<RectTransform*>(c.get()) ? &copy->transform()
                                                               : &copy->addComponent(c->className());
        dst->setEnabled(c->isEnabled());
        map.components[c.get()] = dst->shared_from_this();
    }
    for (const auto& child : src.children()) {
        auto cc = copySubtree(*child, map);
        cc->setParent(copy.get(), false);
    }
    return copy;
}

void copyFields(const GameObject& src, const CloneMap& map) {
    GameObject& dst = *map.objects.at(&src);
    for (const auto& c : src.components()) {
        auto it = map.components.find(c.get());
        if (it == map.components.end()) continue;
        for (const auto& f : c->classInfo().fields)
            if (f.copy) f.copy(*it->second, *c, map);
    }
    (void)dst;
    for (const auto& child : src.children()) copyFields(*child, map);
}

}  // namespace

std::shared_ptr<GameObject> SceneTree::instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    auto copy = copySubtree(original, map);
    copyFields(original, map);
    RectTransform::WorldPose pose = original.transform().worldPose();
    if (parent) {
        parent->children_.push_back(copy);
        copy->parent_ = parent;
    } else {
        addRoot(copy, true);
    }
    copy->transform().setWorldPosition(pose.position);
    copy->transform().setWorldEulerAngles({0, 0, pose.rotation});
    if (copy->tree() == this && copy->activeInHierarchy()) awakeSubtree(*copy);
    return copy;
}

}  // namespace pr
