/*
 * Finds the bodies awake after a step by walking contacts outwards from the synced ones, and notes
 * the shapes of those that moved. It relies on seed() having stored poses before the step, and its
 * result feeds the next takeBodies().
 */
#include "platform/physics/detail/WorldChanges.h"

#include <algorithm>

namespace pr {
namespace {

template <class R>
void sortRecords(std::vector<R*>& list) {
    std::sort(list.begin(), list.end(), [](const R* x, const R* y) { return x->serial < y->serial; });
}

bool sameTransform(const b2Transform& x, const b2Transform& y) {
    // Exact on purpose: a body the step left alone keeps its transform bit for bit.
    return x.p.x == y.p.x && x.p.y == y.p.y && x.q.s == y.q.s && x.q.c == y.q.c;
}

}  // namespace

void WorldChanges::sortBySerial(std::vector<BodyRecord*>& list) {
    sortRecords(list);
}
void WorldChanges::sortBySerial(std::vector<ColliderRecord*>& list) {
    sortRecords(list);
}

const std::vector<BodyRecord*>& WorldChanges::findAwake(uint64_t step) {
    awake_.clear();
    search_.clear();
    for (BodyRecord* r : syncing_) {
        // The step number serves as the visited mark, so no flags need clearing, but each search
        // needs a new number.
        r->seen = step;
        search_.push_back(r);
    }
    while (!search_.empty()) {
        BodyRecord* r = search_.back();
        search_.pop_back();
        // A sleeping body ends the walk here; its own contacts are not followed.
        if (r->gone || !r->live || !r->body || !r->body->IsAwake()) continue;
        awake_.push_back(r);
        // Box2D's islands wake bodies through their contacts, never across a static body.
        if (r->body->GetType() == b2_staticBody) continue;
        for (b2ContactEdge* e = r->body->GetContactList(); e; e = e->next) {
            BodyRecord* other = e->other->GetType() == b2_staticBody ? nullptr : recordOf(e->other);
            if (other && other->seen != step) {
                // Marked when pushed, so a body touching two awake ones is searched once.
                other->seen = step;
                search_.push_back(other);
            }
        }
    }
    bySerial(awake_);
    // A body reached only through contacts has no pose from this step to compare, so it counts as
    // moved.
    for (BodyRecord* r : awake_)
        if (r->seeded != step || !sameTransform(r->before, r->body->GetTransform())) movedShapesOf(*r->body);
    return awake_;
}

void WorldChanges::forgetBodies() {
    // Must run while the records still exist, since the test reads them.
    auto gone = [](const BodyRecord* r) { return r->gone; };
    std::erase_if(bodies_, gone);
    std::erase_if(awake_, gone);
    std::erase_if(finishing_, gone);
    syncing_.clear();
    finishingNow_.clear();
}

}  // namespace pr
