#pragma once
// The components of a scene tree that pass a test (the animators, the
// canvases and layout groups, those with an every-frame step), in tree order,
// picked again only after the tree changed shape. The services that step a
// few kinds of components among many objects read these instead of looking
// at every component of every object each frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/TreeOrder.h"

namespace pr {

class Component;

class ComponentPick {
public:
    using Test = bool (*)(const Component&);
    explicit ComponentPick(Test test) : test_(test) {}

    struct Entry {
        size_t index;  // of the object in the order
        GameObject* object;
        Component* component;
    };
    /// The picked components of `order`, which must be its tree's current
    /// order: the entries are good only while the tree keeps that shape.
    const std::vector<Entry>& in(const TreeOrder& order);
    bool picks(const Component& c) const { return test_(c); }
    /// Known to pick nothing in the tree at this shape version: a walk has
    /// nothing to do, without taking the tree's order.
    bool emptyAt(uint64_t shape) const { return shape == shape_ && entries_.empty(); }
    /// Picked at this shape version: entries() is good without taking the order again.
    bool currentAt(uint64_t shape) const { return shape == shape_; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    Test test_;
    uint64_t shape_ = 0;  // shape versions start at 1: nothing picked yet
    std::vector<Entry> entries_;
};

}  // namespace pr
