#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "platform/physics/BodySync.h"
#include "platform/physics/ColliderSync.h"
#include "platform/physics/ContactMessages.h"
#include "platform/physics/ContactQueue.h"
#include "platform/physics/TriggerPairs.h"
#include "platform/physics/WorldRecords.h"
#include "platform/scene/Engine.h"

namespace pr {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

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

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::addBody(Rigidbody2D& body) {
    if (body.record_) return;
    auto r = std::make_unique<BodyRecord>();
    r->serial = s_->nextSerial++;
    r->component = std::static_pointer_cast<Rigidbody2D>(body.shared_from_this());
    r->object = body.gameObject().shared_from_this();
    body.record_ = r.get();
    s_->bodies.push_back(std::move(r));
}

void PhysicsWorld::removeBody(Rigidbody2D& body) {
    if (!body.record_) return;
    body.record_->gone = true;
    body.record_ = nullptr;
}

void PhysicsWorld::addCollider(Collider2D& collider) {
    if (collider.record_) return;
    auto r = std::make_unique<ColliderRecord>();
    r->serial = s_->nextSerial++;
    r->component = std::static_pointer_cast<Collider2D>(collider.shared_from_this());
    r->object = collider.gameObject().shared_from_this();
    collider.record_ = r.get();
    s_->colliders.push_back(std::move(r));
}

void PhysicsWorld::removeCollider(Collider2D& collider) {
    if (!collider.record_) return;
    collider.record_->gone = true;
    collider.record_ = nullptr;
}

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
    for (const auto& c : s_->colliders)
        if (c->fixture && (c->gone || (c->owner && c->owner->gone))) ColliderSync::drop(*c);
    for (const auto& b : s_->bodies)
        if (b->gone && b->body) {
            s_->world.DestroyBody(b->body);
            b->body = nullptr;
            b->live = false;
        }
    std::erase_if(s_->bodies, [](const auto& b) { return b->gone; });
}

void PhysicsWorld::syncAll() {
    for (const auto& b : s_->bodies) BodySync::apply(s_->world, *b);
    bool groundMoved = false;
    for (const auto& c : s_->colliders) ColliderSync::apply(*c, *s_->ground, groundMoved);
    for (const auto& b : s_->bodies) {
        BodySync::refreshShapes(*b);
        BodySync::applyMass(*b);
    }
    if (groundMoved) s_->ground->SetTransform(s_->ground->GetPosition(), 0);
}

void PhysicsWorld::gatherMessages() {
    const TriggerPairs& t = s_->triggers;
    for (const OverlapPair& p : t.exited()) s_->messages.addPair(ContactKind::TriggerExit, *p.a, *p.b);
    for (const OverlapPair& p : t.entered()) s_->messages.addPair(ContactKind::TriggerEnter, *p.a, *p.b);
    for (const OverlapPair& p : t.stayed()) s_->messages.addPair(ContactKind::TriggerStay, *p.a, *p.b);
    for (const auto& [a, b] : s_->contacts.begun()) s_->messages.addPair(ContactKind::CollisionEnter, *a, *b);
    s_->contacts.clear();
}

void PhysicsWorld::forgetEnded() {
    std::erase_if(s_->colliders, [](const auto& c) { return c->gone; });
}

void PhysicsWorld::fixedStep(double dt) {
    const Project& project = Engine::get().project();
    s_->contacts.setProject(project);
    dropEnded();
    syncAll();
    s_->world.Step(static_cast<float>(dt), kVelocityIterations, kPositionIterations);
    for (const auto& b : s_->bodies) BodySync::writeBack(*b);
    s_->triggers.update(s_->world, s_->colliders, project);
    gatherMessages();
    forgetEnded();
    s_->messages.deliver();
    for (const auto& [a, b] : s_->messages.neverBegan()) s_->triggers.forget(a, b);
}

}  // namespace pr
