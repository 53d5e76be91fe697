#pragma once
// What changed in the physics world since the last step, so that a step syncs,
// writes back and re-queries only that: the bodies and colliders game code
// changed or moved (or whose objects moved, switched or changed parent), the
// bodies Box2D keeps awake, and the shapes that moved during the step.
// Nothing here looks at every body or collider; an idle picture costs nothing.
// Internal to src/platform/physics.
#include <box2d/box2d.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/detail/WorldRecords.h"

namespace pr {

// The notes are taken on every move of a listened object and the lists are
// handed over every step, mostly of one record or none: those are inline.
class WorldChanges {
public:
    void queue(BodyRecord& r) {
        if (!std::exchange(r.queued, true)) bodies_.push_back(&r);
    }
    void queue(ColliderRecord& r) {
        if (!std::exchange(r.queued, true)) colliders_.push_back(&r);
    }
    /// The body's shapes and mass are looked at once the colliders are synced.
    void finish(BodyRecord* r) {
        if (r && !std::exchange(r->finishing, true)) finishing_.push_back(r);
    }
    /// The collider's shape moved or changed: its trigger pairs are found again.
    void moved(ColliderRecord& r) {
        if (!std::exchange(r.moved, true)) moved_.push_back(&r);
    }
    /// Every shape on the body moved.
    void movedShapesOf(b2Body& body) {
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
            if (ColliderRecord* c = recordOf(f)) moved(*c);
    }

    /// The bodies to sync this step, in serial order: those queued (the
    /// record's `queued` flag stays set until the step is synced) and those
    /// awake after the last step (Box2D moves them). Clears the queue.
    std::vector<BodyRecord*>& takeBodies() {
        syncing_.swap(bodies_);
        bodies_.clear();
        for (BodyRecord* r : awake_)
            if (!r->queued) syncing_.push_back(r);
        bySerial(syncing_);
        return syncing_;
    }
    /// Ends the sync of the bodies takeBodies() gave.
    void bodiesSynced() {
        for (BodyRecord* r : syncing_) r->queued = false;
    }
    /// The colliders to sync this step, in serial order. Clears the queue.
    std::vector<ColliderRecord*>& takeColliders() {
        if (colliders_.empty()) {  // most steps: only a body moved
            collidersSyncing_.clear();
            return collidersSyncing_;
        }
        collidersSyncing_.swap(colliders_);
        colliders_.clear();
        for (ColliderRecord* r : collidersSyncing_) r->queued = false;
        bySerial(collidersSyncing_);
        return collidersSyncing_;
    }
    /// The bodies whose shapes or mass may have changed, in serial order.
    std::vector<BodyRecord*>& takeFinishing() {
        if (finishing_.empty()) {  // most steps: no shape or mass changed
            finishingNow_.clear();
            return finishingNow_;
        }
        finishingNow_.swap(finishing_);
        finishing_.clear();
        for (BodyRecord* r : finishingNow_) r->finishing = false;
        bySerial(finishingNow_);
        return finishingNow_;
    }

    /// Notes the pose of each synced body as the step begins (call after syncing).
    void seed(uint64_t step) {
        for (BodyRecord* r : syncing_)
            if (r->body) {
                r->seeded = step;
                r->before = r->body->GetTransform();
            }
    }
    /// After the step: the bodies Box2D has awake now, in serial order. They are
    /// the synced ones and those that Box2D's islands reach from them through
    /// contacts; a sleeping body not reached cannot have woken. Shapes of bodies
    /// that moved are noted as moved.
    const std::vector<BodyRecord*>& findAwake(uint64_t step);

    /// The colliders noted as moved since the last call, in any order; the
    /// caller clears their flags.
    std::vector<ColliderRecord*>& movedColliders() { return moved_; }

    /// Lets go of records that are about to be deleted.
    void forgetBodies();

private:
    // Box2D's results depend on the order bodies and fixtures are made, moved
    // and dropped: what changed is applied in serial (creation) order, exactly
    // as a pass over every record would have met it.
    template <class R>
    static void bySerial(std::vector<R*>& list) {
        if (list.size() > 1) sortBySerial(list);  // the usual step: one dragged picture, or nothing
    }
    static void sortBySerial(std::vector<BodyRecord*>& list);
    static void sortBySerial(std::vector<ColliderRecord*>& list);

    std::vector<BodyRecord*> bodies_, syncing_, awake_, finishing_, finishingNow_, search_;
    std::vector<ColliderRecord*> colliders_, collidersSyncing_, moved_;
};

}  // namespace pr
