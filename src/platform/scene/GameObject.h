#pragma once
// A node of the scene tree: name, tag, layer, active flag, ordered children,
// a UI rect and a list of components.
//
// Children are owned by their parent, roots by the scene tree. Tree edits
// (re-parenting, sibling order, adding components) are allowed at any time
// from game code; walks over the tree work on snapshots.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/scene/Ref.h"

namespace pr {

class Component;
class RectTransform;
class SceneTree;
struct Registry;

// ClassCast.h: cheap class tests for components.
template <class T>
bool isKindOf(const Component& c);
template <class T>
T* componentCast(Component* c);

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    /// A new object outside any tree; SceneTree::addRoot or setParent places it.
    /// Its components, the rect first, are made by `registry`, which must
    /// outlive the object.
    static std::shared_ptr<GameObject> create(const Registry& registry, std::string name);
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return active_; }
    /// Inline: every step of every frame asks it of what it is about to run.
    bool activeInHierarchy() const {
        if (ended_) return false;
        for (const GameObject* o = this; o; o = o->parent_)
            if (!o->active_) return false;
        return true;
    }
    /// Switches the object on or off; components that become active for the
    /// first time get their creation step at once and their scene-start step
    /// before their first update.
    void setActive(bool on);

    GameObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`; throws MissingReference when there is none.
    GameObject& child(int index) const;
    GameObject* findChild(const std::string& name) const;
    /// Finds by a path of child names ("Door/Slot1") below this object.
    GameObject* findPath(const std::string& path) const;
    /// Finds by a path whose first name is one of `roots` ("Canvas/Door/Slot1").
    static GameObject* findPathIn(const std::vector<std::shared_ptr<GameObject>>& roots, const std::string& path);

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    /// Moves this object under `newParent` (null: to the scene root) as its last
    /// child. With keepWorld the world position, rotation and scale stay.
    void setParent(GameObject* newParent, bool keepWorld = true);
    bool isAncestorOf(const GameObject& o) const;

    /// Inline: asked all over every frame. The rect is made with the object
    /// and goes only with it.
    RectTransform& transform() const { return *rect_; }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    /// Components destroyed this frame are still found until the frame ends.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> getComponentRef() const {
        for (const auto& c : components_)
            if (isKindOf<T>(*c)) return Ref<T>(std::dynamic_pointer_cast<T>(c));
        return {};
    }
    /// The component, or MissingReference naming what was looked for.
    template <class T>
    T& requireComponent(const char* what) const {
        if (T* t = getComponent<T>()) return *t;
        throw MissingReference(std::string("no ") + what + " on \"" + path() + "\"");
    }
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponentOfType(typeid(T)));
    }
    /// Adds a component by its registered class name.
    Component& addComponent(const std::string& className);
    /// The registry that makes this object's components (and its copies').
    const Registry& registry() const { return *registry_; }
    Component& addComponentOfType(std::type_index type);

    /// "Canvas/Door/Slot1": names from the root down.
    std::string path() const;
    SceneTree* tree() const;
    GameObject& root();

    bool isMarkedForDestroy() const { return doomed_; }
    /// Ended by the tree (destroyed at a frame's end, or with its scene): no
    /// Ref reaches it any more, and it is active nowhere.
    bool hasEnded() const { return ended_; }
    bool keepsAcrossLoads() const { return persistent_; }

private:
    friend class SceneTree;
    friend class Component;

    GameObject(const Registry& registry, std::string name);
    void attachComponent(std::shared_ptr<Component> c);
    void detachChild(GameObject* c);
    /// The list this object sits in: its parent's children, or its tree's
    /// running or kept roots; null outside a tree.
    std::vector<std::shared_ptr<GameObject>>* siblings() const;
    void activateSubtree();

    const Registry* registry_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool doomed_ = false;
    bool ended_ = false;
    bool persistent_ = false;
    GameObject* parent_ = nullptr;
    SceneTree* tree_ = nullptr;  // set on roots only
    RectTransform* rect_ = nullptr;  // the first component
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

inline bool hasEnded(const GameObject& o) { return o.hasEnded(); }

}  // namespace pr
