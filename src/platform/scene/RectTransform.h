#pragma once
// The UI rect every scene object carries: anchors, pivot, anchored position,
// size, local scale and rotation, and the world transform derived through the
// tree.
//
// The object's pivot sits at   parentRectMin + parentSize * lerp(anchorMin,
// anchorMax, pivot) + anchoredPosition   in its parent's local space, and the
// rectangle's size is (anchorMax - anchorMin) * parentSize + sizeDelta. An
// object without a parent rect (a scene root) has its pivot at its anchored
// position.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
    /// Euler degrees; a 2D scene turns about z only.
    Vec3 localEulerAngles;
    float localZ = 0;

    static void bind(ClassBinder<RectTransform>& b);

    /// The rectangle in the object's own units, relative to its pivot.
    Rect rect() const;
    Vec2 size() const;
    /// The pivot's position in the parent's local space.
    Vec2 localPosition() const;

    /// Local space to world space.
    Affine localToWorld() const;
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    /// World rotation about z, degrees.
    float worldRotation() const;
    /// Sets the world rotation (euler degrees, z used).
    void setWorldEulerAngles(Vec3 euler);
    /// The product of the local scales from the root down.
    Vec3 lossyScale() const;

    /// World position, rotation and scale, taken before a re-parenting and put
    /// back after it.
    struct WorldPose {
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    WorldPose worldPose() const;
    void setWorldPose(const WorldPose& p);

private:
    const RectTransform* parentRect() const;
    /// What the rects from the root down to this one add up to.
    struct Chain {
        Affine world;    // localToWorld()
        Vec2 size;       // size()
        float z = 0;     // worldPosition().z
        float rotation = 0;  // worldRotation()
        Vec3 scale;      // lossyScale()
    };
    Chain chain() const;
    Vec2 anchorReference() const;
    // The same two, given the parent rect (null for a root) and its size.
    Vec2 sizeWithin(const RectTransform* parent, Vec2 parentSize) const;
    Vec2 anchorReferenceWithin(const RectTransform* parent, Vec2 parentSize) const;
};

}  // namespace pr
