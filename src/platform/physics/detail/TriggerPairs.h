#pragma once
// The trigger overlaps, found from the shapes as they are after each step
// (Box2D makes no contact between a kinematic body and a static trigger, so
// the world does not rely on its contacts for triggers), and what changed
// since the step before: pairs that began, went on and ended.
// Internal to src/platform/physics.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace pr {

struct ColliderRecord;
struct Project;

/// Two colliders that overlap, the lower serial first.
struct OverlapPair {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
};

class TriggerPairs : private b2QueryCallback {
public:
    /// Finds the overlapping pairs again and sorts them against the last
    /// update's. Only the pairs of `moved` colliders (shapes that moved or
    /// changed, came or went since the last update) can have changed: theirs
    /// are queried anew, every other pair of the last update goes on. Clears
    /// `moved` and the records' flags. Records of the last update must still exist.
    void update(b2World& world, std::vector<ColliderRecord*>& moved, const Project& project) {
        if (moved.empty())
            keepPairs();  // most steps: every pair goes on
        else
            updateMoved(world, moved, project);
    }

    /// Broadphase queries made so far.
    uint64_t queries() const { return queries_; }

    /// Pairs that began, the nearest (centre to centre) first.
    const std::vector<OverlapPair>& entered() const { return entered_; }
    const std::vector<OverlapPair>& stayed() const { return stayed_; }
    /// Ended pairs, except those with a side that ended with its scene.
    const std::vector<OverlapPair>& exited() const { return exited_; }

    /// Treats the pair of these serials (lower first) as not overlapping: its
    /// begin was never delivered, so it ends without an exit and begins
    /// afresh if it is found again. Returns the pair (null sides when there
    /// was none): its sides must count as moved at the next update, or a pair
    /// that still overlaps would never be looked for again.
    OverlapPair forget(uint64_t a, uint64_t b);

    /// Whether two colliders meet as a trigger pair: one a trigger, one with a
    /// body, on different bodies, on layers that collide.
    static bool meet(const ColliderRecord& x, const ColliderRecord& y, const Project& project);
    /// Whether two fixtures' shapes overlap exactly (no polygon skin).
    static bool overlap(b2Fixture& x, b2Fixture& y);

private:
    bool ReportFixture(b2Fixture* fixture) override;
    void keepPairs() {
        entered_.clear();
        exited_.clear();
        stayed_ = previous_;
    }
    void updateMoved(b2World& world, std::vector<ColliderRecord*>& moved, const Project& project);

    const Project* project_ = nullptr;
    ColliderRecord* querying_ = nullptr;
    std::vector<OverlapPair> previous_, current_;
    std::vector<OverlapPair> entered_, stayed_, exited_;
    uint64_t queries_ = 0;
};

}  // namespace pr
