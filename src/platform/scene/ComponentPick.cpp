/*
 * Caches the matching components: the nested walk over objects and their components runs only when
 * the order's shape version differs from the one last picked.
 */
#include "platform/scene/ComponentPick.h"

#include "platform/scene/Component.h"

namespace pr {

const std::vector<ComponentPick::Entry>& ComponentPick::in(const TreeOrder& order) {
    if (order.shape == shape_) return entries_;
    entries_.clear();
    for (size_t i = 0; i < order.objects.size(); ++i)
        for (const auto& c : order.objects[i]->components())
            if (test_(*c)) entries_.push_back({i, order.objects[i].get(), c.get()});
    // Stored even when nothing matched, so an empty result is cached too.
    shape_ = order.shape;
    return entries_;
}

}  // namespace pr
