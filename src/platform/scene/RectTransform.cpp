#include "platform/scene/RectTransform.h"

#include "platform/scene/Registry.h"

namespace pr {

void RectTransform::bind(ClassBinder<RectTransform>& b) {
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

template <class V>
bool assign(V& field, const V& v) {
    if (field == v) return false;
    field = v;
    return true;
}

}  // namespace

void RectTransform::changed() {}

void RectTransform::setAnchorMin(Vec2 v) {
    if (assign(anchorMin_, v)) changed();
}
void RectTransform::setAnchorMax(Vec2 v) {
    if (assign(anchorMax_, v)) changed();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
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
PR_COMPONENT(RectTransform);

const RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

namespace {

// Rects above an object that chain() works out in one pass from the top.
constexpr int kChainLength = 16;

}  // namespace

Vec2 RectTransform::sizeWithin(const RectTransform* p, Vec2 ps) const {
    if (!p) return sizeDelta_;
    return (anchorMax_ - anchorMin_).mul(ps) + sizeDelta_;
}

Vec2 RectTransform::anchorReferenceWithin(const RectTransform* p, Vec2 ps) const {
    if (!p) return {};
    Vec2 parentMin = (p->pivot_ * -1.0f).mul(ps);
    Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_).mul(pivot_);
    return parentMin + anchor.mul(ps);
}

Vec2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    return sizeWithin(p, p ? p->size() : Vec2{});
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    return anchorReferenceWithin(p, p ? p->size() : Vec2{});
}

Vec2 RectTransform::localPosition() const {
    return anchorReference() + anchoredPosition_;
}

RectTransform::Chain RectTransform::chain() const {
    // From the top down, so that each rect's size is found once, not once per
    // level below it: drawing, hit tests and bodies ask this of every object.
    // Each value is worked out with the very operations of the one-level
    // definitions (localToWorld = parent's * own, and so on).
    const RectTransform* links[kChainLength];
    int n = 0;
    const RectTransform* above = this;
    for (; above && n < kChainLength; above = above->parentRect()) links[n++] = above;
    const RectTransform* parent = above;  // a very deep tree: the part above the links, the same way
    Chain c = parent ? parent->chain() : Chain{};
    for (int i = n - 1; i >= 0; --i) {
        const RectTransform* t = links[i];
        Vec2 local = t->anchorReferenceWithin(parent, c.size) + t->anchoredPosition_;
        Affine m = Affine::trs(local, t->localEulerAngles_.z, {t->localScale_.x, t->localScale_.y});
        if (parent) {
            c.world = c.world * m;
            c.z = c.z + t->localZ_ * c.scale.z;
            c.rotation = t->localEulerAngles_.z + c.rotation;
            c.scale = {t->localScale_.x * c.scale.x, t->localScale_.y * c.scale.y,
                       t->localScale_.z * c.scale.z};
        } else {
            c.world = m;
            c.z = t->localZ_;
            c.rotation = t->localEulerAngles_.z + 0.0f;
            c.scale = t->localScale_;
        }
        c.size = t->sizeWithin(parent, c.size);
        parent = t;
    }
    return c;
}

Affine RectTransform::localToWorld() const {
    return chain().world;
}

Vec3 RectTransform::worldPosition() const {
    return worldPose().position;
}

void RectTransform::setWorldPosition(Vec3 w) {
    const RectTransform* p = parentRect();
    if (!p) {
        setAnchoredPosition(w.xy() - anchorReferenceWithin(nullptr, {}));
        setLocalZ(w.z);
        return;
    }
    // The parent's map, size, depth and scale in one pass up the tree, not one
    // each: tweens and bodies move objects this way every frame.
    Chain c = p->chain();
    Vec2 local = c.world.determinant() != 0 ? c.world.inverse().apply(w.xy()) : w.xy();
    setAnchoredPosition(local - anchorReferenceWithin(p, c.size));
    if (c.scale.z != 0) setLocalZ((w.z - c.z) / c.scale.z);
}

float RectTransform::worldRotation() const {
    const RectTransform* p = parentRect();
    return localEulerAngles_.z + (p ? p->worldRotation() : 0.0f);
}

void RectTransform::setWorldEulerAngles(Vec3 euler) {
    const RectTransform* p = parentRect();
    setLocalEulerAngles({euler.x, euler.y, euler.z - (p ? p->worldRotation() : 0.0f)});
}

Vec3 RectTransform::lossyScale() const {
    const RectTransform* p = parentRect();
    if (!p) return localScale_;
    Vec3 ps = p->lossyScale();
    return {localScale_.x * ps.x, localScale_.y * ps.y, localScale_.z * ps.z};
}

RectTransform::WorldPose RectTransform::worldPose() const {
    const RectTransform* p = parentRect();
    if (!p) {
        Vec2 local = anchorReferenceWithin(nullptr, {}) + anchoredPosition_;
        return {{local.x, local.y, localZ_}, localEulerAngles_.z + 0.0f, localScale_};
    }
    Chain c = p->chain();
    Vec2 xy = c.world.apply(anchorReferenceWithin(p, c.size) + anchoredPosition_);
    return {{xy.x, xy.y, c.z + localZ_ * c.scale.z},
            localEulerAngles_.z + c.rotation,
            {localScale_.x * c.scale.x, localScale_.y * c.scale.y, localScale_.z * c.scale.z}};
}

void RectTransform::setWorldPose(const WorldPose& w) {
    const RectTransform* p = parentRect();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b, float keep) { return b != 0 ? a / b : keep; };
    setLocalScale({div(w.scale.x, ps.x, localScale_.x), div(w.scale.y, ps.y, localScale_.y),
                   div(w.scale.z, ps.z, localScale_.z)});
    setWorldEulerAngles({localEulerAngles_.x, localEulerAngles_.y, w.rotation});
    setWorldPosition(w.position);
}

}  // namespace pr
