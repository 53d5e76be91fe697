/*
 * Drives component lifecycles over a tree of shared game objects: awake when an object becomes
 * active in the tree, start from a pending list, update in tree order, then destruction in two
 * steps. Edits to the tree bump a shape counter and drop the cached order snapshot, which the
 * update pass and the pending-start shortcut rely on to skip work. Destroy calls only mark and
 * queue; flushDestroyed ends the queued items and unlinks them. Copies are built detached, linked
 * into the tree, posed, and only then awoken.
 */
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
    for (const auto& c : o->children()) collect(c, out);  // no game code runs while collecting
}

// An inactive object cuts off its whole subtree. Only the flags from `o` downwards are tested, so
// the caller checks the ancestors.
void collectActive(const std::shared_ptr<GameObject>& o, std::vector<std::shared_ptr<GameObject>>& out) {
    if (!o->activeSelf()) return;
    out.push_back(o);
    for (const auto& c : o->children()) collectActive(c, out);
}

bool hasUpdate(const Component& c) { return c.classInfo().overridesUpdate; }

// Depth first, the object itself before its children. An inactive object hides everything below
// it, even a child whose own flag is on.
GameObject* findIn(const GameObject& o, const std::string& name) {
    if (!o.activeSelf()) return nullptr;
    if (o.name() == name) return const_cast<GameObject*>(&o);
    for (const auto& c : o.children())
        if (GameObject* f = findIn(*c, name)) return f;
    return nullptr;
}

}  // namespace

SceneTree::SceneTree() : updates_(&hasUpdate) {}

SceneTree::~SceneTree() {
    // Children first would be the natural order, but nothing may run now:
    // just drop every object.
    for (auto& r : roots_) r->tree_ = nullptr;
    // Objects held elsewhere can outlive the tree, so the roots must not keep pointing at it.
    for (auto& r : kept_) r->tree_ = nullptr;
}

// The shape changes before any awake runs, so a handler that asks for the order already finds the
// new object in it.
void SceneTree::addRoot(std::shared_ptr<GameObject> o, bool deferAwake) {
    o->tree_ = this;
    o->parent_ = nullptr;
    o->transform().invalidate();
    roots_.push_back(o);
    shapeChanged();
    if (!deferAwake && o->activeInHierarchy()) awakeSubtree(*o);
}

// Erasing drops the list's reference, possibly the last one, so a caller that still needs the
// object must hold its own.
void SceneTree::removeRoot(GameObject* o) {
    for (auto* list : {&roots_, &kept_}) {
        auto it = std::find_if(list->begin(), list->end(), [o](const auto& p) { return p.get() == o; });
        if (it != list->end()) list->erase(it);
    }
    shapeChanged();
}

// Every edit to the tree's structure has to end up here: a missed call leaves order() returning a
// snapshot without the edit.
void SceneTree::shapeChanged() {
    ++shape_;
    order_.reset();
}

void SceneTree::keepAcrossLoads(GameObject& o) {
    GameObject& r = o.root();
    if (r.persistent_ || r.tree_ != this) return;
    // Keeps the root alive between leaving roots_ and joining kept_.
    auto self = r.shared_from_this();
    removeRoot(&r);
    r.persistent_ = true;
    kept_.push_back(self);
    shapeChanged();
}

GameObject* SceneTree::find(const std::string& name) const {
    for (const auto* list : {&roots_, &kept_})
        for (const auto& r : *list)
            if (GameObject* f = findIn(*r, name)) return f;
    return nullptr;
}

GameObject* SceneTree::findPath(const std::string& path) const {
    if (GameObject* f = GameObject::findPathIn(roots_, path)) return f;
    return GameObject::findPathIn(kept_, path);
}

std::vector<std::shared_ptr<GameObject>> SceneTree::allObjects() const { return order()->objects; }

// Builds a new snapshot instead of refilling the old one, because a running walk may still hold
// that.
void SceneTree::collectOrder() const {
    auto o = std::make_shared<TreeOrder>();
    o->shape = shape_;
    for (const auto& r : roots_) collect(r, o->objects);
    for (const auto& r : kept_) collect(r, o->objects);
    order_ = std::move(o);
}

void SceneTree::awakeSubtree(GameObject& o) {
    std::vector<std::shared_ptr<GameObject>> objects;
    collectActive(o.shared_from_this(), objects);
    for (const auto& obj : objects) {
        // A copy, since awake may add components to this object. Those get their awake through
        // componentAdded, so this loop need not see them.
        auto comps = obj->components();
        for (const auto& c : comps) {
            // An earlier creation step may have switched this object off again.
            if (c->awoken_ || !obj->activeInHierarchy()) continue;
            // Set before the call, so that a nested awakeSubtree reached from this handler does
            // not awake the component twice.
            c->awoken_ = true;
            guarded(*c, "awake", [&] { c->awake(); });
            pendingStart_.push_back(c);
        }
    }
}

void SceneTree::awakeAll() {
    // A copy, since awake handlers may add or remove roots while the loop runs.
    auto roots = roots_;
    for (const auto& r : roots)
        if (r->activeSelf()) awakeSubtree(*r);
}

// On an inactive object nothing happens yet: awoken_ stays false and awakeSubtree picks the
// component up later.
void SceneTree::componentAdded(Component& c) {
    if (!c.owner_->activeInHierarchy()) return;
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
    pendingStart_.push_back(c.shared_from_this());
}

void SceneTree::startPending() {
    // Components that were waiting for themselves or their object to come on
    // cannot be due while nothing was switched on or moved: only the ones
    // added since need a look (disabled colliders wait for whole scenes).
    size_t skip = (shape_ == waitingShape_ && switchOns_ == waitingSwitchOns_) ? waiting_ : 0;
    // With 5 entries known to be waiting and 7 in the list, startFrom(5) looks at the last 2 only;
    // with 5 in the list there is nothing to do. The clamp covers a list that has shrunk since the
    // count was taken.
    skip = std::min(skip, pendingStart_.size());
    if (skip == pendingStart_.size()) return;  // most frames
    startFrom(skip);
}

void SceneTree::startFrom(size_t skip) {
    // Scene-start steps may activate more objects; those start in this pass too.
    while (!pendingStart_.empty()) {
        std::vector<std::weak_ptr<Component>> batch(pendingStart_.begin() + static_cast<std::ptrdiff_t>(skip),
                                                   pendingStart_.end());
        // The batch is cut out first, so whatever the start steps add lands in pendingStart_ and
        // is looked at in the next round. From that round on the skipped entries are examined too,
        // as a start may have switched them on.
        pendingStart_.resize(skip);
        skip = 0;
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
    // Recorded after the loop, because the start steps themselves may have changed the shape or
    // switched things on.
    waiting_ = pendingStart_.size();
    waitingShape_ = shape_;
    waitingSwitchOns_ = switchOns_;
}

void SceneTree::updateAll() {
    if (updates_.emptyAt(shape_)) return;
    // Those on objects active as the pass begins. Updates may edit the tree:
    // the snapshot holds every object, and an object holds its components
    // until the end of the frame, so the plain pointers stay good.
    std::shared_ptr<const TreeOrder> order = this->order();
    // The picked entries are reused while the shape stands and picked again from the snapshot once
    // it has changed.
    const auto& entries = updates_.currentAt(shape_) ? updates_.entries() : updates_.in(*order);
    // The buffer is taken out of the member for the pass and handed back at the end with its
    // capacity.
    auto comps = std::move(updating_);
    comps.clear();
    for (const ComponentPick::Entry& e : entries)
        if (e.object->activeInHierarchy()) comps.push_back(e.component);
    // Checked again just before each call, since an earlier update may have switched this one off.
    // An object switched on during the pass is not in comps and waits for the next pass.
    for (Component* c : comps)
        if (c->started_ && c->isActiveAndEnabled()) guarded(*c, "update", [&] { c->update(); });
    updating_ = std::move(comps);
}

// The flag makes a second destroy a no-op, and the queue's shared pointer keeps the object alive
// until the flush.
void SceneTree::destroy(GameObject& o) {
    if (o.doomed_) return;
    o.doomed_ = true;
    doomedObjects_.push_back(o.shared_from_this());
}

void SceneTree::destroy(Component& c) {
    if (c.doomed_) return;
    if (isKindOf<RectTransform>(c)) return;  // an object's rect goes only with the object
    c.doomed_ = true;
    doomedComponents_.push_back(c.shared_from_this());
}

// doomed_ is set first, so a destroy call on this component from its own onDestroy queues nothing.
// The hooks run after onDestroy, which can therefore still use what the services hold for it.
void SceneTree::endComponent(Component& c) {
    c.doomed_ = true;
    guarded(c, "onDestroy", [&] { c.onDestroy(); });
    for (auto& hook : componentEnding) hook(c);
    c.ended_ = true;
}

// Children end before the object's own components, so a parent's onDestroy runs after those of its
// whole subtree.
void SceneTree::endObject(GameObject& o) {
    o.doomed_ = true;
    for (const auto& child : o.children()) endObject(*child);
    for (const auto& c : o.components()) endComponent(*c);
    o.ended_ = true;
}

void SceneTree::orphan(GameObject& o) {
    // Engine services may hold an ended object a little longer than its
    // parent lives (a physics record until its next step): it must not
    // point at a parent that is gone.
    for (const auto& child : o.children()) orphan(*child);
    o.parent_ = nullptr;
    o.tree_ = nullptr;
}

void SceneTree::flushDestroyed() {
    if (doomedComponents_.empty() && doomedObjects_.empty()) return;  // most frames
    endDoomed();
}

void SceneTree::endDoomed() {
    while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
        // onDestroy may destroy more, which refills the member lists. Working on moved-out lists
        // keeps these loops valid, and the outer loop repeats until both stay empty.
        auto comps = std::move(doomedComponents_);
        doomedComponents_.clear();
        for (const auto& c : comps) {
            endComponent(*c);
            auto& list = c->owner_->components_;
            list.erase(std::remove(list.begin(), list.end(), c), list.end());
            shapeChanged();
        }
        auto objects = std::move(doomedObjects_);
        doomedObjects_.clear();
        for (const auto& o : objects) {
            endObject(*o);
            if (o->parent_) o->parent_->detachChild(o.get());
            else removeRoot(o.get());
            // Comes last, because the detaching above still needs parent_.
            orphan(*o);
        }
    }
}

void SceneTree::unloadScene() {
    // Taken out before any handler runs, so a root added from an onDestroy joins the emptied list
    // and is not ended here.
    auto roots = std::move(roots_);
    roots_.clear();
    shapeChanged();
    for (const auto& r : roots) endObject(*r);
    // A separate loop, so links stay whole until every root has ended.
    for (const auto& r : roots) orphan(*r);
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const auto& w) { return w.expired(); }),
                        pendingStart_.end());
}

namespace {

std::shared_ptr<GameObject> copySubtree(const GameObject& src, CloneMap& map) {
    auto copy = GameObject::create(src.registry(), src.name());
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->setActive(src.activeSelf());
    map.objects[&src] = copy;
    for (const auto& c : src.components()) {
        if (c->isMarkedForDestroy()) continue;
        // A new object already has its rect, so that one is reused; the other classes are created
        // by name.
        Component* dst = isKindOf<RectTransform>(*c) ? &copy->transform() : &copy->addComponent(c->className());
        dst->setEnabled(c->isEnabled());
        map.components[c.get()] = dst->shared_from_this();
    }
    for (const auto& child : src.children()) {
        auto cc = copySubtree(*child, map);
        cc->setParent(copy.get(), false);
    }
    return copy;
}

// Runs once copySubtree has filled the map for the whole subtree, so a field may refer to an
// object that comes later in tree order. Components left out of the copy have no entry and are
// skipped.
void copyFields(const GameObject& src, const CloneMap& map) {
    for (const auto& c : src.components()) {
        auto it = map.components.find(c.get());
        if (it == map.components.end()) continue;
        for (const auto& f : c->classInfo().fields)
            if (f.copy) f.copy(*it->second, *c, map);
    }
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
        if (SceneTree* t = parent->tree()) t->shapeChanged();
    } else {
        // Awake is deferred so that handlers see the final pose; it runs below, after position and
        // rotation are set.
        addRoot(copy, true);
    }
    // The world pose is applied after linking, as the local values that produce it depend on the
    // parent.
    copy->transform().setWorldPosition(pose.position);
    copy->transform().setWorldEulerAngles({0, 0, pose.rotation});
    if (copy->tree() == this && copy->activeInHierarchy()) awakeSubtree(*copy);
    return copy;
}

void destroy(GameObject& o) {
    if (SceneTree* t = o.tree()) t->destroy(o);
}

void destroy(Component& c) {
    if (SceneTree* t = c.gameObject().tree()) t->destroy(c);
}

}  // namespace pr
