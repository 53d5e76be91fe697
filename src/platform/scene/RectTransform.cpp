#include "platform/scene/RectTransform.h"

#include "platform/scene/Registry.h"

namespace pr {

void RectTransform::bind(ClassBinder<RectTransform>& b) {
    b.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("localScale", &RectTransform::localScale)
        .field("localEulerAngles", &RectTransform::localEulerAngles)
        .field("localZ", &RectTransform::localZ);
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
    if (!p) return sizeDelta;
    return (anchorMax - anchorMin).mul(ps) + sizeDelta;
}

Vec2 RectTransform::anchorReferenceWithin(const RectTransform* p, Vec2 ps) const {
    if (!p) return {};
    Vec2 parentMin = (p->pivot * -1.0f).mul(ps);
    Vec2 anchor = anchorMin + (anchorMax - anchorMin).mul(pivot);
    return parentMin + anchor.mul(ps);
}

Vec2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    return sizeWithin(p, p ? p->size() : Vec2{});
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    return anchorReferenceWithin(p, p ? p->size() : Vec2{});
}

Vec2 RectTransform::localPosition() const { return anchorReference() + anchoredPosition; }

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
        Vec2 local = t->anchorReferenceWithin(parent, c.size) + t->anchoredPosition;
        Affine m = Affine::trs(local, t->localEulerAngles.z, {t->localScale.x, t->localScale.y});
        if (parent) {
            c.world = c.world * m;
            c.z = c.z + t->localZ * c.scale.z;
            c.rotation = t->localEulerAngles.z + c.rotation;
            c.scale = {t->localScale.x * c.scale.x, t->localScale.y * c.scale.y, t->localScale.z * c.scale.z};
        } else {
            c.world = m;
            c.z = t->localZ;
            c.rotation = t->localEulerAngles.z + 0.0f;
            c.scale = t->localScale;
        }
        c.size = t->sizeWithin(parent, c.size);
        parent = t;
    }
    return c;
}

Affine RectTransform::localToWorld() const { return chain().world; }

Vec3 RectTransform::worldPosition() const { return worldPose().position; }

void RectTransform::setWorldPosition(Vec3 w) {
    const RectTransform* p = parentRect();
    if (!p) {
        anchoredPosition = w.xy() - anchorReferenceWithin(nullptr, {});
        localZ = w.z;
        return;
    }
    // The parent's map, size, depth and scale in one pass up the tree, not one
    // each: tweens and bodies move objects this way every frame.
    Chain c = p->chain();
    Vec2 local = c.world.determinant() != 0 ? c.world.inverse().apply(w.xy()) : w.xy();
    anchoredPosition = local - anchorReferenceWithin(p, c.size);
    if (c.scale.z != 0) localZ = (w.z - c.z) / c.scale.z;
}

float RectTransform::worldRotation() const {
    const RectTransform* p = parentRect();
    return localEulerAngles.z + (p ? p->worldRotation() : 0.0f);
}

void RectTransform::setWorldEulerAngles(Vec3 euler) {
    const RectTransform* p = parentRect();
    localEulerAngles = {euler.x, euler.y, euler.z - (p ? p->worldRotation() : 0.0f)};
}

Vec3 RectTransform::lossyScale() const {
    const RectTransform* p = parentRect();
    if (!p) return localScale;
    Vec3 ps = p->lossyScale();
    return {localScale.x * ps.x, localScale.y * ps.y, localScale.z * ps.z};
}

RectTransform::WorldPose RectTransform::worldPose() const {
    const RectTransform* p = parentRect();
    if (!p) {
        Vec2 local = anchorReferenceWithin(nullptr, {}) + anchoredPosition;
        return {{local.x, local.y, localZ}, localEulerAngles.z + 0.0f, localScale};
    }
    Chain c = p->chain();
    Vec2 xy = c.world.apply(anchorReferenceWithin(p, c.size) + anchoredPosition);
    return {{xy.x, xy.y, c.z + localZ * c.scale.z},
            localEulerAngles.z + c.rotation,
            {localScale.x * c.scale.x, localScale.y * c.scale.y, localScale.z * c.scale.z}};
}

void RectTransform::setWorldPose(const WorldPose& w) {
    const RectTransform* p = parentRect();
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b, float keep) { return b != 0 ? a / b : keep; };
    localScale = {div(w.scale.x, ps.x, localScale.x), div(w.scale.y, ps.y, localScale.y),
                  div(w.scale.z, ps.z, localScale.z)};
    setWorldEulerAngles({localEulerAngles.x, localEulerAngles.y, w.rotation});
    setWorldPosition(w.position);
}

}  // namespace pr
