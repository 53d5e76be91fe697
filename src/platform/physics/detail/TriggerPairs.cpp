#include "platform/physics/detail/TriggerPairs.h"

#include <algorithm>
#include <utility>

#include <box2d/b2_distance.h>

#include "platform/physics/detail/WorldRecords.h"
#include "platform/scene/Project.h"

namespace pr {

namespace {

auto keyOf(const OverlapPair& p) { return std::make_pair(p.a->serial, p.b->serial); }

/// How far apart the pair's shapes lie, centre to centre (squared).
float apart(const OverlapPair& p) {
    b2Vec2 d = p.a->fixture->GetAABB(0).GetCenter() - p.b->fixture->GetAABB(0).GetCenter();
    return d.LengthSquared();
}

/// Pairs that begin together, nearest first (by serial where equally near): a
/// picture let go over two targets at once is offered to the one it lies on
/// before the one it only touches.
void nearestFirst(std::vector<OverlapPair>& pairs) {
    if (pairs.size() < 2) return;
    std::vector<std::pair<float, OverlapPair>> far;
    far.reserve(pairs.size());
    for (const OverlapPair& p : pairs) far.emplace_back(apart(p), p);
    std::stable_sort(far.begin(), far.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = far[i].second;
}

}  // namespace

bool TriggerPairs::meet(const ColliderRecord& x, const ColliderRecord& y, const Project& project) {
    if (&x == &y || !(x.trigger || y.trigger)) return false;
    if (!x.owner && !y.owner) return false;  // two parts of the static world never meet
    if (x.owner == y.owner) return false;    // nor do two parts of one body
    return project.layersCollide(x.layer, y.layer);
}

bool TriggerPairs::overlap(b2Fixture& x, b2Fixture& y) {
    // b2TestOverlap counts Box2D's polygon skin (2 cm here, about two canvas
    // units), which would let neighbours that do not touch meet.
    b2DistanceInput in;
    in.proxyA.Set(x.GetShape(), 0);
    in.proxyB.Set(y.GetShape(), 0);
    in.transformA = x.GetBody()->GetTransform();
    in.transformB = y.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.0f * b2_epsilon;
}

bool TriggerPairs::ReportFixture(b2Fixture* fixture) {
    ColliderRecord* other = recordOf(fixture);
    ColliderRecord* self = querying_;
    if (!other || !other->fixture || !meet(*self, *other, *project_)) return true;
    // Two moved colliders find each other twice: keep the lower serial's find.
    if (other->moved && other->serial < self->serial) return true;
    if (!overlap(*self->fixture, *other->fixture)) return true;
    current_.push_back(self->serial < other->serial ? OverlapPair{self, other} : OverlapPair{other, self});
    return true;
}

void TriggerPairs::updateMoved(b2World& world, std::vector<ColliderRecord*>& moved, const Project& project) {
    project_ = &project;
    current_.clear();
    // A pair of shapes that kept still keeps overlapping (or apart).
    for (const OverlapPair& p : previous_)
        if (!p.a->moved && !p.b->moved) current_.push_back(p);
    size_t kept = current_.size();
    for (ColliderRecord* r : moved) {
        if (!r->fixture) continue;
        querying_ = r;
        ++queries_;
        world.QueryAABB(this, r->fixture->GetAABB(0));
    }
    querying_ = nullptr;
    for (ColliderRecord* r : moved) r->moved = false;
    moved.clear();
    if (current_.size() != kept)
        std::sort(current_.begin(), current_.end(), [](const auto& x, const auto& y) { return keyOf(x) < keyOf(y); });

    entered_.clear();
    stayed_.clear();
    exited_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && keyOf(previous_[i]) < keyOf(current_[j]))) {
            const OverlapPair& p = previous_[i++];
            if (!p.a->silent && !p.b->silent) exited_.push_back(p);
        } else if (i == previous_.size() || keyOf(current_[j]) < keyOf(previous_[i])) {
            entered_.push_back(current_[j++]);
        } else {
            stayed_.push_back(current_[j++]);
            ++i;
        }
    }
    nearestFirst(entered_);
    std::swap(previous_, current_);
}

OverlapPair TriggerPairs::forget(uint64_t a, uint64_t b) {
    auto key = std::make_pair(a, b);
    auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                               [](const OverlapPair& p, const auto& k) { return keyOf(p) < k; });
    if (it == previous_.end() || keyOf(*it) != key) return {};
    OverlapPair p = *it;
    previous_.erase(it);
    return p;
}

}  // namespace pr
