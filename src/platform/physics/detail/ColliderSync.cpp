/*
 * Gives each live collider a four-cornered polygon fixture, on its body or, when it has none, on
 * the ground body. apply() picks the body, computes the outline in that body's frame, then drops,
 * creates, reshapes or refilters the fixture. The record keeps the corners, trigger flag and layer
 * last handed to Box2D, and the next call compares against them. Work left for later is flagged on
 * the owning body's record, or through groundMoved for the ground.
 */
#include "platform/physics/detail/ColliderSync.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace pr {

namespace {

// Box2D merges polygon points closer than its slop; a shape thinner than that
// has no area to it.
constexpr float kMinEdge = b2_linearSlop;
// Outline changes smaller than this (world units, far below a pixel) are
// rounding from writing poses back, not moves.
constexpr float kOutlineTolerance = 1e-5f;

Affine frameOf(const b2Body& body) {
    const b2Transform& xf = body.GetTransform();
    return Affine{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, xf.p.x, xf.p.y};
}

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Compares with the corners last given to Box2D, which only create() and reshape() store, so slow
// drift adds up: after two moves of 0.6e-5 the difference is 1.2e-5 and counts.
bool sameOutline(const Vec2 (&a)[4], const Vec2 (&b)[4]) {
    for (int i = 0; i < 4; ++i)
        if (std::fabs(a[i].x - b[i].x) > kOutlineTolerance || std::fabs(a[i].y - b[i].y) > kOutlineTolerance)
            return false;
    return true;
}

void toBox2D(const Vec2 (&corners)[4], b2Vec2 (&out)[4]) {
    for (int i = 0; i < 4; ++i) out[i] = {corners[i].x, corners[i].y};
}

void create(ColliderRecord& r, b2Body& body, BodyRecord* owner, const Vec2 (&corners)[4]) {
    b2Vec2 points[4];
    toBox2D(corners, points);
    b2PolygonShape shape;
    // Set builds the convex hull itself, so corners that run clockwise under a mirrored scale are
    // fine, but it needs an outline that outline() accepted.
    shape.Set(points, 4);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;  // the body's mass is set afterwards; density only spreads it
    def.friction = 0.4f;
    def.isSensor = r.trigger;
    // Leads callbacks from the fixture back to its record, so the record must stay at this address
    // while the fixture exists.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    r.fixture = body.CreateFixture(&def);
    r.owner = owner;
    r.bodyObject = owner ? owner->object : nullptr;
    for (int i = 0; i < 4; ++i) r.corners[i] = corners[i];
    if (owner) owner->massDirty = true;
    // Box2D updates no contact whose bodies are all asleep or static, so a fixture added to a
    // sleeping body would touch nothing until something woke it.
    if (body.GetType() != b2_staticBody) body.SetAwake(true);
}

void reshape(ColliderRecord& r, const Vec2 (&corners)[4], bool& groundMoved) {
    // In place, so that touching contacts go on instead of beginning again.
    b2Vec2 points[4];
    toBox2D(corners, points);
    static_cast<b2PolygonShape*>(r.fixture->GetShape())->Set(points, 4);
    for (int i = 0; i < 4; ++i) r.corners[i] = corners[i];
    // Set changed the points only; the broadphase box and the mass are still those of the old
    // outline. groundMoved is only ever set here, so one flag can gather the changes of many
    // colliders.
    if (r.owner) r.owner->shapesMoved = r.owner->massDirty = true;
    else groundMoved = true;
}

}  // namespace

bool ColliderSync::outline(const Collider2D& c, const b2Body& body, Vec2 (&out)[4]) {
    // Goes from the object to the world and then into the body: with an unturned body at (3, 0), a
    // corner at world (4, 1) becomes (1, 1).
    Affine m = frameOf(body).inverse() * c.transform().localToWorld();
    Vec2 local[4];
    c.localCorners(local);
    for (int i = 0; i < 4; ++i) out[i] = m.apply(local[i]);
    Vec2 e1 = out[1] - out[0], e2 = out[3] - out[0];
    float area = std::fabs(cross(e1, e2));
    // Long edges alone are not enough: two edges of length 1 that are almost parallel span next to
    // no area. The finite test turns away NaN and infinite transforms.
    return std::isfinite(area) && length(e1) >= kMinEdge && length(e2) >= kMinEdge && area >= kMinEdge * kMinEdge;
}

void ColliderSync::drop(ColliderRecord& r) {
    if (!r.fixture) return;
    // The owner is needed here, before it is cleared below. bodyObject stays, so a message queued
    // after the drop still names the old body's object.
    if (r.owner) r.owner->massDirty = true;
    r.fixture->GetBody()->DestroyFixture(r.fixture);
    r.fixture = nullptr;
    r.owner = nullptr;
}

bool ColliderSync::apply(ColliderRecord& r, b2Body& ground, bool& groundMoved) {
    const Collider2D& c = *r.component;
    bool live = !r.gone && c.isActiveAndEnabled();
    BodyRecord* owner = nullptr;
    b2Body* body = &ground;
    if (live)
        if (Rigidbody2D* rb = c.attachedRigidbody()) {
            owner = rb->record_;
            // A collider whose body is off or not yet made gets no fixture at all; it does not
            // fall back to the ground. body is then null, and the test of live below keeps it from
            // being dereferenced.
            live = owner && owner->live && owner->body;
            body = live ? owner->body : nullptr;
        }
    Vec2 corners[4];
    live = live && outline(c, *body, corners);
    bool changed = false;
    // A fixture cannot change bodies, so it is destroyed here and made anew on the other body
    // below.
    if (r.fixture && (!live || r.fixture->GetBody() != body)) {
        drop(r);
        changed = true;
    }
    if (!live) return changed;

    bool trigger = c.isTrigger();
    int layer = c.gameObject().layer();
    if (!r.fixture) {
        r.trigger = trigger;
        r.layer = layer;
        create(r, *body, owner, corners);
        return true;
    }
    if (!sameOutline(r.corners, corners)) {
        reshape(r, corners, groundMoved);
        changed = true;
    }
    if (trigger != r.trigger || layer != r.layer) {
        r.trigger = trigger;
        r.layer = layer;
        r.fixture->SetSensor(trigger);
        // Has Box2D ask the contact filter again, which reads trigger and layer from the record;
        // both must be stored before this call.
        r.fixture->Refilter();
        changed = true;
    }
    return changed;
}

}  // namespace pr
