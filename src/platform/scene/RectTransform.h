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
    // The rect's own values. They change only through the setters, which do
    // nothing when the value is the same, so that what did not change costs
    // nothing downstream (bodies, outlines, drawing).
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec3 localScale() const { return localScale_; }
    /// Euler degrees; a 2D scene turns about z only.
    Vec3 localEulerAngles() const { return localEulerAngles_; }
    float localZ() const { return localZ_; }

    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    /// Both anchors at one point (the common case of a rect that does not stretch).
    void setAnchors(Vec2 v) { setAnchors(v, v); }
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    void setLocalScale(Vec3 v);
    void setLocalEulerAngles(Vec3 v);
    /// The turn about z, the other angles kept.
    void setLocalRotationZ(float degrees) {
        setLocalEulerAngles({localEulerAngles_.x, localEulerAngles_.y, degrees});
    }
    void setLocalZ(float z);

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
    /// One of the rect's values changed.
    void changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Vec3 localScale_{1, 1, 1};
    Vec3 localEulerAngles_;
    float localZ_ = 0;

    const RectTransform* parentRect() const;
    /// What the rects from the root down to this one add up to.
    struct Chain {
        Affine world;        // localToWorld()
        Vec2 size;           // size()
        float z = 0;         // worldPosition().z
        float rotation = 0;  // worldRotation()
        Vec3 scale;          // lossyScale()
    };
    Chain chain() const;
    Vec2 anchorReference() const;
    // The same two, given the parent rect (null for a root) and its size.
    Vec2 sizeWithin(const RectTransform* parent, Vec2 parentSize) const;
    Vec2 anchorReferenceWithin(const RectTransform* parent, Vec2 parentSize) const;
};

}  // namespace pr
