#pragma once
// The scene tree: the roots of the running scene, the roots kept across scene
// loads, the lifecycle steps of their components and the end-of-frame
// destruction.
//
// Walks over the tree work on snapshots, so handlers may re-parent, activate,
// spawn and destroy freely while a walk runs. Destruction is deferred to
// flushDestroyed(), so a step later in the same frame still sees the object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ComponentPick.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Services.h"
#include "platform/scene/TreeOrder.h"

namespace pr {

class Component;
class RectTransform;

class SceneTree {
public:
    SceneTree();
    ~SceneTree();

    /// Places a new object at the root of the running scene. Its components get
    /// their creation step now, unless `deferAwake` (the scene loader awakes the
    /// whole scene at once when every object exists).
    void addRoot(std::shared_ptr<GameObject> o, bool deferAwake = false);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    const std::vector<std::shared_ptr<GameObject>>& keptRoots() const { return kept_; }

    /// Marks the root of `o` to survive scene loads.
    void keepAcrossLoads(GameObject& o);

    /// The first object active in the hierarchy with this name, in tree order,
    /// the running scene before the kept objects; null when there is none.
    GameObject* find(const std::string& name) const;
    /// By a path of names from a root ("Canvas/Door/Slot1"), active or not.
    GameObject* findPath(const std::string& path) const;

    /// Every object, depth first, parents before children: scene, then kept roots.
    std::vector<std::shared_ptr<GameObject>> allObjects() const;
    /// The same objects as a shared snapshot, taken again only after the tree
    /// changed shape, so that per-frame walks do not collect the tree each
    /// frame. Holding it keeps its objects alive, as a walk's snapshot should;
    /// the tree itself lets go of it at the next change, so ended objects are
    /// still released (and Refs to them read unset) when they end. Inline:
    /// the update pass takes it every frame.
    std::shared_ptr<const TreeOrder> order() const {
        if (!order_) collectOrder();
        return order_;
    }
    /// Changes whenever objects or components are added, removed, moved or
    /// reordered; starts at 1. A cache keyed by it belongs to one tree.
    uint64_t shapeVersion() const { return shape_; }

    /// The creation step for every component not yet awake on an active object, in tree order.
    void awakeAll();
    /// Creation steps for the subtree of `o`, which just became active or entered the tree.
    void awakeSubtree(GameObject& o);
    /// Scene-start steps that are due (before the first update of each component).
    void startPending();
    /// Every-frame steps, in tree order, for the components whose class has one.
    void updateAll();

    void destroy(GameObject& o);
    void destroy(Component& c);
    /// Ends what was destroyed this frame.
    void flushDestroyed();
    /// Ends every object of the running scene at once (a scene switch); kept objects stay.
    void unloadScene();

    /// A copy of `original` with all its components, at the scene root with the
    /// original's world position and rotation and its own active flag.
    /// With a parent, the copy is placed under it (as its last child, at the
    /// original's world position and rotation) before its components are created.
    std::shared_ptr<GameObject> instantiate(const GameObject& original, GameObject* parent = nullptr);

    /// Called for each component as it ends, before it is released (engine
    /// services drop what they hold for it).
    std::vector<std::function<void(Component&)>> componentEnding;

    std::string sceneName;
    int buildIndex = -1;

    /// Scratch room for the subtree walks of the tree's transforms, kept so
    /// that a steady frame allocates nothing.
    std::vector<RectTransform*>& transformWalk() { return transformWalk_; }

    /// The engine services this tree's components reach (Component::service).
    Services& services() { return services_; }
    const Services& services() const { return services_; }

private:
    friend class GameObject;
    friend class Component;
    void componentAdded(Component& c);
    void shapeChanged();
    /// order() once the tree changed shape.
    void collectOrder() const;
    /// Something was switched on: components waiting to start may be due.
    void switchedOn() { ++switchOns_; }
    /// flushDestroyed() once something was destroyed.
    void endDoomed();
    /// startPending() once a pending start past the first `skip` may be due.
    void startFrom(size_t skip);
    void endObject(GameObject& o);
    void endComponent(Component& c);
    static void orphan(GameObject& o);
    void removeRoot(GameObject* o);

    Services services_;
    std::vector<RectTransform*> transformWalk_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> kept_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::shared_ptr<GameObject>> doomedObjects_;
    std::vector<std::shared_ptr<Component>> doomedComponents_;

    uint64_t shape_ = 1;
    mutable std::shared_ptr<const TreeOrder> order_;
    uint64_t switchOns_ = 0;
    // The first `waiting_` pending starts were all waiting for their component
    // or object to come on when last looked at, at this shape and switch-on count.
    size_t waiting_ = 0;
    uint64_t waitingShape_ = 0, waitingSwitchOns_ = 0;
    ComponentPick updates_;
    std::vector<Component*> updating_;  // kept: a steady frame allocates nothing
};

/// Destroys `o` or `c` at the end of the frame, in the tree it is in (outside
/// a tree there is nothing to end it: nothing happens).
void destroy(GameObject& o);
void destroy(Component& c);

}  // namespace pr
