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

Vec2 RectTransform::size() const {
    const RectTransform* p = parentRect();
    if (!p) return sizeDelta;
    return (anchorMax - anchorMin).mul(p->size()) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    const RectTransform* p = parentRect();
    if (!p) return {};
    Vec2 ps = p->size();
    Vec2 parentMin = (p->pivot * -1.0f).mul(ps);
    Vec2 anchor = anchorMin + (anchorMax - anchorMin).mul(pivot);
    return parentMin + anchor.mul(ps);
}

Vec2 RectTransform::localPosition() const { return anchorReference() + anchoredPosition; }

Affine RectTransform::localToWorld() const {
    Affine local = Affine::trs(localPosition(), localEulerAngles.z, {localScale.x, localScale.y});
    const RectTransform* p = parentRect();
    return p ? p->localToWorld() * local : local;
}

Vec3 RectTransform::worldPosition() const {
    const RectTransform* p = parentRect();
    if (!p) return {localPosition().x, localPosition().y, localZ};
    Vec2 xy = p->localToWorld().apply(localPosition());
    return {xy.x, xy.y, p->worldPosition().z + localZ * p->lossyScale().z};
}

void RectTransform::setWorldPosition(Vec3 w) {
    const RectTransform* p = parentRect();
    Vec2 local = w.xy();
    float z = w.z;
    if (p) {
        Affine m = p->localToWorld();
        if (m.determinant() != 0) local = m.inverse().apply(w.xy());
        float sz = p->lossyScale().z;
        z = sz != 0 ? (w.z - p->worldPosition().z) / sz : localZ;
    }
    anchoredPosition = local - anchorReference();
    localZ = z;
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

RectTransform::WorldPose RectTransform::worldPose() const { return {worldPosition(), worldRotation(), lossyScale()}; }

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
