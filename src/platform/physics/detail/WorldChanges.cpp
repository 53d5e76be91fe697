#include "platform/physics/detail/WorldChanges.h"

#include <algorithm>

namespace pr {
namespace {

// Box2D's results depend on the order bodies and fixtures are made, moved and
// dropped: what changed is applied in serial (creation) order, exactly as a
// pass over every record would have met it.
template <class R>
[[gnu::noinline]] void sortBySerial(std::vector<R*>& list) {
    std::sort(list.begin(), list.end(), [](const R* x, const R* y) { return x->serial < y->serial; });
}

template <class R>
void bySerial(std::vector<R*>& list) {
    if (list.size() > 1) sortBySerial(list);  // the usual step: one dragged picture, or nothing
}

bool sameTransform(const b2Transform& x, const b2Transform& y) {
    return x.p.x == y.p.x && x.p.y == y.p.y && x.q.s == y.q.s && x.q.c == y.q.c;
}

}  // namespace

void WorldChanges::movedShapesOf(b2Body& body) {
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        if (ColliderRecord* c = recordOf(f)) moved(*c);
}

std::vector<BodyRecord*>& WorldChanges::takeBodies() {
    syncing_.swap(bodies_);
    bodies_.clear();
    for (BodyRecord* r : awake_)
        if (!r->queued) syncing_.push_back(r);
    bySerial(syncing_);
    return syncing_;
}

void WorldChanges::bodiesSynced() {
    for (BodyRecord* r : syncing_) r->queued = false;
}

std::vector<ColliderRecord*>& WorldChanges::takeColliders() {
    collidersSyncing_.swap(colliders_);
    colliders_.clear();
    for (ColliderRecord* r : collidersSyncing_) r->queued = false;
    bySerial(collidersSyncing_);
    return collidersSyncing_;
}

std::vector<BodyRecord*>& WorldChanges::takeFinishing() {
    finishingNow_.swap(finishing_);
    finishing_.clear();
    for (BodyRecord* r : finishingNow_) r->finishing = false;
    bySerial(finishingNow_);
    return finishingNow_;
}

void WorldChanges::seed(uint64_t step) {
    for (BodyRecord* r : syncing_)
        if (r->body) {
            r->seeded = step;
            r->before = r->body->GetTransform();
        }
}

const std::vector<BodyRecord*>& WorldChanges::findAwake(uint64_t step) {
    awake_.clear();
    search_.clear();
    for (BodyRecord* r : syncing_) {
        r->seen = step;
        search_.push_back(r);
    }
    while (!search_.empty()) {
        BodyRecord* r = search_.back();
        search_.pop_back();
        if (r->gone || !r->live || !r->body || !r->body->IsAwake()) continue;
        awake_.push_back(r);
        // Box2D's islands wake bodies through their contacts, never across a static body.
        if (r->body->GetType() == b2_staticBody) continue;
        for (b2ContactEdge* e = r->body->GetContactList(); e; e = e->next) {
            BodyRecord* other = e->other->GetType() == b2_staticBody ? nullptr : recordOf(e->other);
            if (other && other->seen != step) {
                other->seen = step;
                search_.push_back(other);
            }
        }
    }
    bySerial(awake_);
    for (BodyRecord* r : awake_)
        if (r->seeded != step || !sameTransform(r->before, r->body->GetTransform())) movedShapesOf(*r->body);
    return awake_;
}

void WorldChanges::forgetBodies() {
    auto gone = [](const BodyRecord* r) { return r->gone; };
    std::erase_if(bodies_, gone);
    std::erase_if(awake_, gone);
    std::erase_if(finishing_, gone);
    syncing_.clear();
    finishingNow_.clear();
}

}  // namespace pr
