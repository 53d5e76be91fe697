#pragma once
// A walk over the components of one kind that behaves exactly like a walk
// over the whole tree (every object in tree order, as the tree was when the
// walk began; each object's components as they are when the walk reaches it)
// but, in the usual frame, visits only the picked components.
//
// Steps may run game code (animation events) that edits the tree. As long as
// the tree keeps its shape the pick stays exact; once a step changes it, the
// rest of the walk looks at every remaining object of the snapshot, as the
// whole-tree walk did.
#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentPick.h"
#include "platform/scene/SceneTree.h"

namespace pr {

class PickedWalk {
public:
    explicit PickedWalk(ComponentPick::Test test) : pick_(test) {}

    /// Calls step(Component&) for each component that passes the test.
    template <class Fn>
    void run(SceneTree& tree, Fn&& step) {
        if (!pick_.emptyAt(tree.shapeVersion())) walk(tree, step);  // most frames: none to step
    }

private:
    template <class Fn>
    [[gnu::noinline]] void walk(SceneTree& tree, Fn& step);

    ComponentPick pick_;
    std::vector<std::shared_ptr<Component>> reached_;  // kept: a steady frame allocates nothing
};

template <class Fn>
void PickedWalk::walk(SceneTree& tree, Fn& step) {
    std::shared_ptr<const TreeOrder> order = tree.order();
    const auto& entries = pick_.in(*order);
    if (entries.empty()) return;  // no step runs, so the tree keeps its shape
    auto reached = std::move(reached_);
    size_t rest = 0;  // the first object of the snapshot not reached yet
    for (size_t i = 0; i < entries.size() && tree.shapeVersion() == order->shape;) {
        // The object's picked components, held as the whole-tree walk held its copy of them.
        size_t object = entries[i].index;
        reached.clear();
        for (; i < entries.size() && entries[i].index == object; ++i)
            reached.push_back(entries[i].component->shared_from_this());
        rest = object + 1;
        for (const auto& c : reached) step(*c);
    }
    if (tree.shapeVersion() != order->shape)
        for (size_t k = rest; k < order->objects.size(); ++k) {
            auto components = order->objects[k]->components();
            for (const auto& c : components)
                if (pick_.picks(*c)) step(*c);
        }
    reached.clear();
    reached_ = std::move(reached);
}

}  // namespace pr
