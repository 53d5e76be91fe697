/*
 * Answers Box2D's filter and contact callbacks during a step from the collider records alone.
 * Begun contacts pile up as record pairs until begun() puts them in a fixed order, so those
 * records must outlive the reading.
 */
#include "platform/physics/detail/ContactQueue.h"

#include <algorithm>

#include "platform/physics/detail/WorldRecords.h"
#include "platform/scene/Project.h"

namespace pr {

bool ContactQueue::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const ColliderRecord* ra = recordOf(a);
    const ColliderRecord* rb = recordOf(b);
    if (!ra || !rb || ra->trigger || rb->trigger) return false;
    // With no project set, all layers collide.
    return !project_ || project_->layersCollide(ra->layer, rb->layer);
}

void ContactQueue::BeginContact(b2Contact* contact) {
    ColliderRecord* a = recordOf(contact->GetFixtureA());
    ColliderRecord* b = recordOf(contact->GetFixtureB());
    if (!a || !b || a->trigger || b->trigger) return;
    // Serials 9 and 4 are stored as (4, 9), so both fixture orders yield equal pairs.
    if (b->serial < a->serial) std::swap(a, b);
    begun_.emplace_back(a, b);
}

const std::vector<ContactQueue::Pair>& ContactQueue::begun() {
    auto key = [](const Pair& p) { return std::make_pair(p.first->serial, p.second->serial); };
    std::sort(begun_.begin(), begun_.end(), [&](const Pair& x, const Pair& y) { return key(x) < key(y); });
    // unique drops only neighbours, hence the sort first: (2,5), (1,4), (2,5) becomes (1,4),
    // (2,5).
    begun_.erase(std::unique(begun_.begin(), begun_.end()), begun_.end());
    return begun_;
}

}  // namespace pr
