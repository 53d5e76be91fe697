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

#include "platform/scene/GameObject.h"

namespace pr {

class Component;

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

    /// The creation step for every component not yet awake on an active object, in tree order.
    void awakeAll();
    /// Creation steps for the subtree of `o`, which just became active or entered the tree.
    void awakeSubtree(GameObject& o);
    /// Scene-start steps that are due (before the first update of each component).
    void startPending();
    /// Every-frame steps, in tree order.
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

private:
    friend class GameObject;
    void componentAdded(Component& c);
    void endObject(GameObject& o);
    void endComponent(Component& c);
    void removeRoot(GameObject* o);

    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<std::shared_ptr<GameObject>> kept_;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::vector<std::shared_ptr<GameObject>> doomedObjects_;
    std::vector<std::shared_ptr<Component>> doomedComponents_;
};

}  // namespace pr
