#pragma once
// A snapshot of a scene tree's objects in tree order: depth first, parents
// before children, the running scene's roots before the kept ones.
#include <cstdint>
#include <memory>
#include <vector>

namespace pr {

class GameObject;

struct TreeOrder {
    /// The tree's shape version (SceneTree::shapeVersion) this order was taken at.
    uint64_t shape = 0;
    /// Held, so a walk over the snapshot may outlive edits to the tree.
    std::vector<std::shared_ptr<GameObject>> objects;
};

}  // namespace pr
