/*
 * Holds a rect's layout values and derives its world matrix, position, rotation, scale and size,
 * cached in chain_. A setter that changes a value raises the version and marks the rect and
 * everything below it stale, reporting the newly stale ones. Nothing is recomputed until a getter
 * asks; then the stale ancestors are refreshed from the top down, the rect last. This rests on one
 * invariant: whatever lies below a stale rect is stale too. The world setters work backwards,
 * turning a world value into a local one through the parent's chain.
 */
#include "platform/scene/RectTransform.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneTree.h"

namespace pr {

void RectTransform::bind(ClassBinder<RectTransform>& b) {
    // Bound to the setters rather than the fields, so that a value written by name also raises the
    // version and marks the subtree stale.
    b.property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("localScale", &RectTransform::localScale, &RectTransform::setLocalScale)
        .property("localEulerAngles", &RectTransform::localEulerAngles, &RectTransform::setLocalEulerAngles)
        .property("localZ", &RectTransform::localZ, &RectTransform::setLocalZ);
}

namespace {

// Stores the value and tells whether it differed, so that callers skip changed() when nothing did.
template <class V>
bool assign(V& field, const V& v) {
    if (field == v) return false;
    field = v;
    return true;
}

}  // namespace

void RectTransform::changed() {
    // Raised even when the rect is already stale, where invalidate() returns at once; the version
    // therefore counts changes that no listener hears of.
    ++version_;
    invalidate();
}

void RectTransform::report() {
    if (listener_) listener_->objectChanged(gameObject());
}

namespace {

// Subtree walks go by an explicit stack: scene trees may be deeper than the
// call stack is comfortable with. The tree's, kept, so that a steady frame
// allocates nothing; an object outside a tree walks on `spare`.
std::vector<RectTransform*>& walkStack(const GameObject& o, std::vector<RectTransform*>& spare) {
    SceneTree* tree = o.tree();
    return tree ? tree->transformWalk() : spare;
}

}  // namespace

void RectTransform::invalidate() {
    // Everything below is stale already and has been reported. A listener thus hears of many moves
    // once, until something reads the chain and makes it fresh again.
    if (stale_) return;
    if (gameObject().children().empty()) {  // the usual moved picture: nothing below to walk
        // Marked before the report, so that a listener asking for the world transform at once gets
        // the new one.
        stale_ = true;
        report();
        return;
    }
    std::vector<RectTransform*> spare;
    auto& stack = walkStack(gameObject(), spare);
    size_t base = stack.size();  // a listener may start a walk of its own
    stack.push_back(this);
    while (stack.size() > base) {
        RectTransform* t = stack.back();
        stack.pop_back();
        if (t->stale_) continue;  // and so is everything below it
        t->stale_ = true;
        t->report();
        for (const auto& c : t->gameObject().children()) stack.push_back(&c->transform());
    }
}

// Unlike invalidate(), this goes on through stale rects and leaves stale_ alone, so a change of
// parent needs invalidate() as well for the world transform to follow.
void RectTransform::hierarchyChanged() {
    std::vector<RectTransform*> spare;
    auto& stack = walkStack(gameObject(), spare);
    size_t base = stack.size();
    stack.push_back(this);
    while (stack.size() > base) {
        RectTransform* t = stack.back();
        stack.pop_back();
        t->report();
        for (const auto& c : t->gameObject().children()) stack.push_back(&c->transform());
    }
}

void RectTransform::setAnchorMin(Vec2 v) {
    if (assign(anchorMin_, v)) changed();
}
void RectTransform::setAnchorMax(Vec2 v) {
    if (assign(anchorMax_, v)) changed();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    // Both are assigned before the test, because a short-circuiting || would skip the second once
    // the first had changed. Setting both raises the version once.
    bool a = assign(anchorMin_, min), b = assign(anchorMax_, max);
    if (a || b) changed();
}
void RectTransform::setPivot(Vec2 v) {
    if (assign(pivot_, v)) changed();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    if (assign(anchoredPosition_, v)) changed();
}
void RectTransform::setSizeDelta(Vec2 v) {
    if (assign(sizeDelta_, v)) changed();
}
void RectTransform::setLocalScale(Vec3 v) {
    if (assign(localScale_, v)) changed();
}
void RectTransform::setLocalEulerAngles(Vec3 v) {
    if (assign(localEulerAngles_, v)) changed();
}
void RectTransform::setLocalZ(float z) {
    if (assign(localZ_, z)) changed();
}

const RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

// With anchors at 0.25 and 0.75, a parent 800 wide and a sizeDelta of -20, the width is 0.5 * 800
// - 20 = 380. A root has nothing to stretch over, so sizeDelta is its whole size.
Vec2 RectTransform::sizeWithin(const RectTransform* p, Vec2 ps) const {
    if (!p) return sizeDelta_;
    return (anchorMax_ - anchorMin_).mul(ps) + sizeDelta_;
}

// The point, in the parent's space, that anchoredPosition is measured from. For a parent 800 wide
// with pivot 0.5, the left edge is at -400; anchors 0.25 and 0.75 with an own pivot of 0 pick
// 0.25, or 200 from that edge, which gives -200.
Vec2 RectTransform::anchorReferenceWithin(const RectTransform* p, Vec2 ps) const {
    if (!p) return {};
    Vec2 parentMin = (p->pivot_ * -1.0f).mul(ps);
    Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_).mul(pivot_);
    return parentMin + anchor.mul(ps);
}

Vec2 RectTransform::size() const { return chain().size; }

Rect RectTransform::rect() const {
    Vec2 s = size();
    // The pivot is the origin, so a 100 by 100 rect with pivot (0.5, 0) starts at x -50 and y 0.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    return anchorReferenceWithin(p, p ? p->size() : Vec2{});
}

Vec2 RectTransform::localPosition() const {
    return anchorReference() + anchoredPosition_;
}

const RectTransform::Chain& RectTransform::chain() const {
    if (!stale_) return chain_;
    const RectTransform* parent = parentRect();
    // Looking at the parent alone is enough: a fresh parent cannot have a stale ancestor.
    if (!parent || !parent->stale_) {  // the usual case: one moved rect under fresh ones
        refresh();
        return chain_;
    }
    // The stale rects above this one, worked out from the top down, so that
    // each is found once however many ask (drawing, hit tests and bodies ask
    // this of every object).
    std::vector<RectTransform*> spare;
    auto& stale = walkStack(gameObject(), spare);
    size_t base = stale.size();
    // Pushed from this rect upwards, so the topmost stale one is popped first and each refresh
    // finds its parent fresh. The cast only fits the stack's element type; the one call made on
    // the entries is the const refresh().
    for (const RectTransform* t = this; t && t->stale_; t = t->parentRect()) stale.push_back(const_cast<RectTransform*>(t));
    while (stale.size() > base) {
        stale.back()->refresh();
        stale.pop_back();
    }
    return chain_;
}

void RectTransform::refresh() const {
    // Each value is worked out with the very operations of the one-level
    // definitions (localToWorld = parent's * own, and so on).
    const RectTransform* parent = parentRect();
    Chain& c = chain_;
    Vec2 local;
    if (parent) {
        // Read directly, not through chain(), so a stale parent would silently give old values
        // here. Callers must have refreshed it.
        const Chain& p = parent->chain_;
        local = anchorReferenceWithin(parent, p.size) + anchoredPosition_;
        Affine m = Affine::trs(local, localEulerAngles_.z, {localScale_.x, localScale_.y});
        c.world = p.world * m;
        c.position = p.world.apply(local);
        // A localZ of 2 under a parent at z 10 with z scale 3 lands at 16.
        c.z = p.z + localZ_ * p.scale.z;
        // Rotations add up and scales multiply axis by axis, apart from the matrix. Under a
        // turned, unevenly scaled parent the matrix can hold a skew that these two do not show.
        c.rotation = localEulerAngles_.z + p.rotation;
        c.scale = {localScale_.x * p.scale.x, localScale_.y * p.scale.y, localScale_.z * p.scale.z};
        c.size = sizeWithin(parent, p.size);
    } else {
        local = anchorReferenceWithin(nullptr, {}) + anchoredPosition_;
        c.world = Affine::trs(local, localEulerAngles_.z, {localScale_.x, localScale_.y});
        c.position = local;
        c.z = localZ_;
        c.rotation = localEulerAngles_.z + 0.0f;
        c.scale = localScale_;
        c.size = sizeWithin(nullptr, {});
    }
    stale_ = false;
}

Affine RectTransform::localToWorld() const { return chain().world; }

Vec3 RectTransform::worldPosition() const {
    const Chain& c = chain();
    return {c.position.x, c.position.y, c.z};
}

// Inverts refresh(): the world point is taken into the parent's space, then the anchor reference
// is subtracted to leave the anchored position.
void RectTransform::setWorldPosition(Vec3 w) {
    const RectTransform* p = parentRect();
    if (!p) {
        setAnchoredPosition(w.xy() - anchorReferenceWithin(nullptr, {}));
        setLocalZ(w.z);
        return;
    }
    const Chain& c = p->chain();
    // A parent scaled to zero has no inverse; the world point is then used as the local one.
    Vec2 local = c.world.determinant() != 0 ? c.world.inverse().apply(w.xy()) : w.xy();
    Vec2 reference = anchorReferenceWithin(p, c.size);
    // World z 16 under a parent at 10 with z scale 3 gives 2. With a parent z scale of zero no
    // local z could reach the target, so the present one is kept.
    float z = c.scale.z != 0 ? (w.z - c.z) / c.scale.z : localZ_;
    setAnchoredPosition(local - reference);
    setLocalZ(z);
}

float RectTransform::worldRotation() const { return chain().rotation; }

void RectTransform::setWorldEulerAngles(Vec3 euler) {
    const RectTransform* p = parentRect();
    // Only z is made relative to the parent: a world turn of 90 under a parent at 30 is stored as
    // 60, while x and y are stored as given.
    setLocalEulerAngles({euler.x, euler.y, euler.z - (p ? p->worldRotation() : 0.0f)});
}

Vec3 RectTransform::lossyScale() const { return chain().scale; }

RectTransform::WorldPose RectTransform::worldPose() const {
    const Chain& c = chain();
    return {{c.position.x, c.position.y, c.z}, c.rotation, c.scale};
}

// Works against the present parent, so after a re-parenting the new one must already be in place.
void RectTransform::setWorldPose(const WorldPose& w) {
    const RectTransform* p = parentRect();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 gives 0.5; on an axis where the parent's scale
    // is zero the local scale stays as it is.
    auto div = [](float a, float b, float keep) { return b != 0 ? a / b : keep; };
    setLocalScale({div(w.scale.x, ps.x, localScale_.x), div(w.scale.y, ps.y, localScale_.y),
                   div(w.scale.z, ps.z, localScale_.z)});
    setWorldEulerAngles({localEulerAngles_.x, localEulerAngles_.y, w.rotation});
    setWorldPosition(w.position);
}

}  // namespace pr
