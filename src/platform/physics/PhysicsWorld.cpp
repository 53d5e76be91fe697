#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/physics/detail/BodySync.h"
#include "platform/physics/detail/ColliderSync.h"
#include "platform/physics/detail/ContactMessages.h"
#include "platform/physics/detail/ContactQueue.h"
#include "platform/physics/detail/TriggerPairs.h"
#include "platform/physics/detail/WorldChanges.h"
#include "platform/physics/detail/WorldRecords.h"
#include "platform/scene/Project.h"
#include "platform/scene/SceneTree.h"

namespace pr {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

namespace {

enum class PhysicsKind : unsigned char { Unknown, None, Body, Collider };

}  // namespace

struct PhysicsWorld::State {
    b2World world{b2Vec2(0, 0)};
    b2Body* ground = nullptr;  // the static world: colliders without a body
    ContactQueue contacts;
    TriggerPairs triggers;
    ContactMessages messages;
    // In serial order, which is the order of creation: messages follow it.
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    uint64_t nextSerial = 1;
    WorldChanges changes;
    // Ended since the last step; their records go at the next one.
    std::vector<BodyRecord*> endedBodies;
    std::vector<ColliderRecord*> endedColliders;
    std::vector<ColliderRecord*> drops;
    uint64_t steps = 0;
    bool collidersEnded = false;  // this step: their records go at its end
    /// What each class of component is to the world, by class id.
    std::vector<PhysicsKind> kinds;

    /// What a component is to the world, by its class (the object's rect never
    /// is anything): objects report every move, so this is a table read.
    PhysicsKind kindOf(const Component& c) {
        auto at = static_cast<size_t>(c.classId());  // a negative id is past the end
        if (at < kinds.size() && kinds[at] != PhysicsKind::Unknown) return kinds[at];
        return learn(c);
    }
    [[gnu::noinline]] PhysicsKind learn(const Component& c);

    // The records of the object that reported last, as they were at this
    // shape of its tree (components come and go only with a new shape, records
    // only through the world, which forgets them then): a drag reports the
    // same picture every frame.
    const GameObject* reported = nullptr;
    const SceneTree* reportedTree = nullptr;
    uint64_t reportedShape = 0;
    std::vector<BodyRecord*> reportedBodies;
    std::vector<ColliderRecord*> reportedColliders;
    void findRecords(const GameObject& o);
    void forgetReported() { reported = nullptr; }

    State() {
        b2BodyDef def;
        ground = world.CreateBody(&def);
        world.SetContactListener(&contacts);
        world.SetContactFilter(&contacts);
    }
    ~State() {
        // The world's teardown must not call back into what is going away.
        world.SetContactListener(nullptr);
        world.SetContactFilter(nullptr);
    }
};

PhysicsWorld::PhysicsWorld(const Project& project) : project_(project), s_(std::make_unique<State>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Objects that outlive the world report to it no more.
    auto forget = [this](GameObject& o) {
        if (o.transform().listener() == this) o.transform().stopListening();
    };
    for (const auto& b : s_->bodies) forget(*b->object);
    for (const auto& c : s_->colliders) forget(*c->object);
}

namespace {

PhysicsKind learnKind(const Component& c) {
    return isKindOf<Rigidbody2D>(c) ? PhysicsKind::Body
           : isKindOf<Collider2D>(c) ? PhysicsKind::Collider : PhysicsKind::None;
}

}  // namespace

PhysicsKind PhysicsWorld::State::learn(const Component& c) {
    int id = c.classId();
    if (id < 0) return learnKind(c);  // not made by the registry: no table entry
    auto at = static_cast<size_t>(id);
    if (kinds.size() <= at) kinds.resize(at + 1, PhysicsKind::Unknown);
    return kinds[at] = learnKind(c);
}

void PhysicsWorld::State::findRecords(const GameObject& o) {
    reportedBodies.clear();
    reportedColliders.clear();
    const auto& comps = o.components();
    for (size_t i = 1; i < comps.size(); ++i) {  // the first is the rect
        Component* c = comps[i].get();
        switch (kindOf(*c)) {
            case PhysicsKind::Body:
                if (auto* r = static_cast<Rigidbody2D*>(c)->record_) reportedBodies.push_back(r);
                break;
            case PhysicsKind::Collider:
                if (auto* r = static_cast<Collider2D*>(c)->record_) reportedColliders.push_back(r);
                break;
            default: break;
        }
    }
}

void PhysicsWorld::objectChanged(GameObject& o) {
    State& s = *s_;
    const SceneTree* tree = o.tree();
    uint64_t shape = tree ? tree->shapeVersion() : 0;
    if (!tree || &o != s.reported || tree != s.reportedTree || shape != s.reportedShape) {
        s.findRecords(o);
        // Outside a tree there is no shape to tell a change by: found each time.
        s.reported = tree ? &o : nullptr;
        s.reportedTree = tree;
        s.reportedShape = shape;
    }
    for (BodyRecord* r : s.reportedBodies) s.changes.queue(*r);
    // A collider switched off without a shape has nothing to move (a dragged
    // picture's, while it is dragged); switching it on queues it.
    for (ColliderRecord* r : s.reportedColliders)
        if (r->fixture || r->component->isEnabled()) s.changes.queue(*r);
}

void PhysicsWorld::bodyChanged(Rigidbody2D& body) {
    if (body.record_) s_->changes.queue(*body.record_);
}

void PhysicsWorld::colliderChanged(Collider2D& collider) {
    if (collider.record_) s_->changes.queue(*collider.record_);
}

void PhysicsWorld::addBody(Rigidbody2D& body) {
    if (body.record_) return;
    s_->forgetReported();
    auto r = std::make_unique<BodyRecord>();
    r->serial = s_->nextSerial++;
    r->component = std::static_pointer_cast<Rigidbody2D>(body.shared_from_this());
    r->object = body.gameObject().shared_from_this();
    body.record_ = r.get();
    s_->changes.queue(*r);
    s_->bodies.push_back(std::move(r));
    // The colliders of the object and below it may belong to this body now.
    RectTransform& t = body.gameObject().transform();
    t.listen(*this);
    t.hierarchyChanged();
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
    if (!body.record_) return;
    s_->forgetReported();
    body.record_->gone = true;
    s_->endedBodies.push_back(body.record_);
    body.record_ = nullptr;
    body.gameObject().transform().hierarchyChanged();
}

void PhysicsWorld::addCollider(Collider2D& collider) {
    if (collider.record_) return;
    s_->forgetReported();
    auto r = std::make_unique<ColliderRecord>();
    r->serial = s_->nextSerial++;
    r->component = std::static_pointer_cast<Collider2D>(collider.shared_from_this());
    r->object = collider.gameObject().shared_from_this();
    collider.record_ = r.get();
    s_->changes.queue(*r);
    s_->colliders.push_back(std::move(r));
    collider.gameObject().transform().listen(*this);
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
    if (!collider.record_) return;
    s_->forgetReported();
    collider.record_->gone = true;
    s_->endedColliders.push_back(collider.record_);
    collider.record_ = nullptr;
}

uint64_t PhysicsWorld::overlapQueries() const { return s_->triggers.queries(); }

bool PhysicsWorld::hasShape(const Collider2D& collider) const {
    return collider.record_ && collider.record_->fixture;
}

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(std::count_if(s_->bodies.begin(), s_->bodies.end(), [](const auto& r) { return r->live; }));
}

int PhysicsWorld::shapeCount() const {
    return static_cast<int>(
        std::count_if(s_->colliders.begin(), s_->colliders.end(), [](const auto& r) { return r->fixture; }));
}

void PhysicsWorld::sceneUnloading() {
    // Records of colliders that already ended wait for the next step to be
    // dropped; their objects are gone, so leave them be.
    for (const auto& r : s_->colliders)
        if (!r->gone && !r->object->root().keepsAcrossLoads()) r->silent = true;
}

void PhysicsWorld::dropEnded() {
    State& s = *s_;
    // The fixtures of ended colliders and those on ended bodies, in serial
    // order as a pass over every collider would drop them; the latter are
    // synced again onto whatever body they belong to now.
    s.drops.clear();
    for (ColliderRecord* c : s.endedColliders)
        if (c->fixture) s.drops.push_back(c);
    for (BodyRecord* b : s.endedBodies)
        if (b->body)
            for (b2Fixture* f = b->body->GetFixtureList(); f; f = f->GetNext()) {
                ColliderRecord* c = recordOf(f);
                s.drops.push_back(c);
                s.changes.queue(*c);
            }
    std::sort(s.drops.begin(), s.drops.end(), [](const auto* x, const auto* y) { return x->serial < y->serial; });
    s.drops.erase(std::unique(s.drops.begin(), s.drops.end()), s.drops.end());
    for (ColliderRecord* c : s.drops) {
        s.changes.finish(c->owner);
        ColliderSync::drop(*c);
        s.changes.moved(*c);
    }
    s.endedColliders.clear();
    if (s.endedBodies.empty()) return;
    std::sort(s.endedBodies.begin(), s.endedBodies.end(), [](const auto* x, const auto* y) { return x->serial < y->serial; });
    for (BodyRecord* b : s.endedBodies)
        if (b->body) {
            s.world.DestroyBody(b->body);
            b->body = nullptr;
            b->live = false;
        }
    s.endedBodies.clear();
    s.changes.forgetBodies();
    std::erase_if(s.bodies, [](const auto& b) { return b->gone; });
}

void PhysicsWorld::syncChanged() {
    State& s = *s_;
    for (BodyRecord* b : s.changes.takeBodies()) {
        if (!b->queued) {
            BodySync::holdFrozenAxes(*b);  // awake, and only Box2D moved it
            continue;
        }
        if (BodySync::apply(s.world, *b)) s.changes.movedShapesOf(*b->body);
        // Its shapes and mass are looked at again only if they changed (a
        // collider that changes them finishes its body itself, below).
        if (b->shapesMoved || b->massDirty) s.changes.finish(b);
    }
    s.changes.bodiesSynced();
    bool groundMoved = false;
    for (ColliderRecord* c : s.changes.takeColliders()) {
        c->object->transform().localToWorld();  // fresh again, so that its next change is reported
        s.changes.finish(c->owner);
        if (ColliderSync::apply(*c, *s.ground, groundMoved)) s.changes.moved(*c);
        s.changes.finish(c->owner);
    }
    for (BodyRecord* b : s.changes.takeFinishing()) {
        BodySync::refreshShapes(*b);
        BodySync::applyMass(*b);
    }
    if (groundMoved) s.ground->SetTransform(s.ground->GetPosition(), 0);
    s.changes.seed(s.steps);
}

void PhysicsWorld::gatherMessages() {
    const TriggerPairs& t = s_->triggers;
    if (t.exited().empty() && t.entered().empty() && t.stayed().empty() && s_->contacts.none()) return;
    for (const OverlapPair& p : t.exited()) s_->messages.addPair(ContactKind::TriggerExit, *p.a, *p.b);
    for (const OverlapPair& p : t.entered()) s_->messages.addPair(ContactKind::TriggerEnter, *p.a, *p.b);
    for (const OverlapPair& p : t.stayed()) s_->messages.addPair(ContactKind::TriggerStay, *p.a, *p.b);
    for (const auto& [a, b] : s_->contacts.begun()) s_->messages.addPair(ContactKind::CollisionEnter, *a, *b);
    s_->contacts.clear();
}

void PhysicsWorld::forgetEnded() {
    if (!std::exchange(s_->collidersEnded, false)) return;
    std::erase_if(s_->colliders, [](const auto& c) { return c->gone; });
}

void PhysicsWorld::fixedStep(double dt) {
    State& s = *s_;
    s.contacts.setProject(project_);
    ++s.steps;
    s.collidersEnded = !s.endedColliders.empty();
    if (s.collidersEnded || !s.endedBodies.empty()) dropEnded();  // most steps: nothing ended
    syncChanged();
    s.world.Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    for (BodyRecord* b : s.changes.findAwake(s.steps)) BodySync::writeBack(*b);
    s.triggers.update(s.world, s.changes.movedColliders(), project_);
    gatherMessages();
    forgetEnded();
    s.messages.deliver();
    for (const auto& [a, b] : s.messages.neverBegan()) {
        OverlapPair p = s.triggers.forget(a, b);
        if (p.a) s.changes.moved(*p.a);
        if (p.b) s.changes.moved(*p.b);
    }
}

}  // namespace pr
