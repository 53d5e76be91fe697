/*
 * Keeps the links of the scene tree consistent while objects are created, switched, searched and
 * moved. Ownership runs downwards through the child lists and the tree's root lists, while parent
 * and tree pointers are plain back links. Objects below a root reach the tree by climbing to that
 * root. Edits change the links and then tell the tree, a step skipped while the object lies
 * outside one.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneTree.h"

namespace pr {

GameObject::GameObject(const Registry& registry, std::string name) : registry_(&registry), name_(std::move(name)) {}
GameObject::~GameObject() = default;

std::shared_ptr<GameObject> GameObject::create(const Registry& registry, std::string name) {
    // The constructor is private, so make_shared cannot be used here.
    std::shared_ptr<GameObject> o(new GameObject(registry, std::move(name)));
    const ClassInfo* rt = registry.find(typeid(RectTransform));
    if (!rt) throw std::logic_error("the registry has no RectTransform");
    o->attachComponent(registry.create(*rt));
    // The front component is the rect because nothing else is attached yet. transform()
    // dereferences this pointer unchecked, so it must be set before the object is handed out.
    o->rect_ = &static_cast<RectTransform&>(*o->components_.front());
    return o;
}

void GameObject::setLayer(int l) {
    if (layer_ == l) return;
    layer_ = l;
    transform().report();  // its colliders meet other layers now
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    // Taken before the flag changes, so that only a real change to active wakes the subtree.
    // Switching on a child of an inactive parent leaves activeInHierarchy() false, and nothing
    // wakes.
    bool was = activeInHierarchy();
    active_ = on;
    transform().hierarchyChanged();
    SceneTree* t = tree();
    if (t && on) t->switchedOn();
    if (t && !was && activeInHierarchy()) t->awakeSubtree(*this);
}

GameObject& GameObject::child(int index) const {
    if (index < 0 || index >= childCount())
        throw MissingReference("no child at index " + std::to_string(index) + " of \"" + path() + "\"");
    return *children_[index];
}

GameObject* GameObject::findChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Follows the first child of each name without backing up: for "Door/Slot1" only the first "Door"
// is searched. A path without a slash is a single step.
GameObject* GameObject::findPath(const std::string& path) const {
    const GameObject* o = this;
    size_t start = 0;
    while (o && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        o = o->findChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(o);
}

std::vector<std::shared_ptr<GameObject>>* GameObject::siblings() const {
    if (parent_) return &parent_->children_;
    if (tree_) return persistent_ ? &tree_->kept_ : &tree_->roots_;
    return nullptr;
}

GameObject* GameObject::findPathIn(const std::vector<std::shared_ptr<GameObject>>& roots, const std::string& path) {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (const auto& r : roots) {
        // Roots may share a name, so when the rest of the path is not found below one, the search
        // goes on to the next.
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        if (GameObject* f = r->findPath(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

// The result is also 0 for an object that sits in no list.
int GameObject::siblingIndex() const {
    if (const auto* list = siblings())
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto* list = siblings();
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& p) { return p.get() == this; });
    if (it == list->end()) return;
    // Keeps the object alive while it is in no list.
    auto self = *it;
    list->erase(it);
    // Clamped after the erase, so index is the place in the finished list: moving A to 2 in [A, B,
    // C] leaves [B, C], then gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, self);
    if (SceneTree* t = tree()) t->shapeChanged();
}

// Relies on the clamp, which turns an index beyond the list into its end.
void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

bool GameObject::isAncestorOf(const GameObject& o) const {
    for (const GameObject* p = o.parent_; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// Drops the list's ownership of c but leaves its parent_ set; setParent holds its own pointer and
// clears the link.
void GameObject::detachChild(GameObject* c) {
    auto it = std::find_if(children_.begin(), children_.end(), [c](const auto& p) { return p.get() == c; });
    if (it != children_.end()) children_.erase(it);
    if (SceneTree* t = tree()) t->shapeChanged();
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    // A cycle would make the climbs in path(), tree() and root() endless.
    if (newParent == this || (newParent && isAncestorOf(*newParent))) {
        Log::error("cannot move \"" + path() + "\" under itself");
        return;
    }
    // Pose, tree and active state must be read while the old links still stand.
    RectTransform::WorldPose pose = transform().worldPose();
    SceneTree* oldTree = tree();
    bool wasActive = oldTree && activeInHierarchy();
    std::shared_ptr<GameObject> self = shared_from_this();

    if (parent_) parent_->detachChild(this);
    else if (tree_) tree_->removeRoot(this);
    parent_ = nullptr;
    tree_ = nullptr;
    // A kept root that is moved therefore joins the running roots or its new parent, and is no
    // longer kept itself.
    persistent_ = false;

    if (newParent) {
        newParent->children_.push_back(self);
        parent_ = newParent;
    } else if (oldTree) {
        oldTree->roots_.push_back(self);
        tree_ = oldTree;
    }
    transform().invalidate();
    if (keepWorld) transform().setWorldPose(pose);
    transform().hierarchyChanged();

    SceneTree* t = tree();
    if (oldTree) oldTree->shapeChanged();
    if (t && t != oldTree) t->shapeChanged();
    // An object that was already active in a tree is not woken again by a move.
    if (t && !wasActive && activeInHierarchy()) t->awakeSubtree(*this);
}

void GameObject::attachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    components_.push_back(std::move(c));
    if (SceneTree* t = tree()) t->shapeChanged();
}

Component& GameObject::addComponent(const std::string& className) {
    const ClassInfo* info = registry_->find(className);
    if (!info) throw std::invalid_argument("unknown component class \"" + className + "\"");
    auto c = registry_->create(*info);
    attachComponent(c);
    // Comes after attaching, so the tree meets a component that already has its owner.
    if (SceneTree* t = tree()) t->componentAdded(*c);
    return *c;
}

Component& GameObject::addComponentOfType(std::type_index type) {
    const ClassInfo* info = registry_->find(type);
    if (!info) throw std::invalid_argument(std::string("component type not registered: ") + type.name());
    // Goes through the registered name, so both ways of adding share the same steps.
    return addComponent(info->name);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

SceneTree* GameObject::tree() const {
    // Climbs on each call, so a moved subtree needs no update below its root; null means the root
    // is in no tree.
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->tree_;
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

}  // namespace pr
