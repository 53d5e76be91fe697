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
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
};

/// Hears of objects whose world transform went stale or whose place in the
/// hierarchy (parent, active flag, layer, components) changed, so that a
/// service can work from what changed instead of looking at every object. The
/// physics world is the one listener; only objects it asked for are reported.
class TransformListener {
public:
    virtual void objectChanged(GameObject& o) = 0;

protected:
    ~TransformListener() = default;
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

    /// Counts the changes of the rect's own values (not of the world transform).
    uint64_t version() const { return version_; }

    /// Reports this object to `l` from now on (the physics world of its tree).
    void listen(TransformListener& l) { listener_ = &l; }
    /// Reports it to no one any more (its listener is going).
    void stopListening() { listener_ = nullptr; }
    TransformListener* listener() const { return listener_; }
    /// The world transforms of this object and everything below it are stale.
    void invalidate();
    /// The object's place in the hierarchy changed (parent, active flag, a
    /// body's component): every listened object of the subtree is reported,
    /// stale or not.
    void hierarchyChanged();
    /// Reports this object alone, if it is listened to.
    void report();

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
        Vec2 position;       // worldPosition() x, y: the parent's map applied to localPosition()
        Vec2 size;           // size()
        float z = 0;         // worldPosition().z
        float rotation = 0;  // worldRotation()
        Vec3 scale;          // lossyScale()
    };
    /// The cached chain, worked out again first if it is stale.
    const Chain& chain() const;
    /// Works out the chain of a rect whose parent's chain (if any) is fresh.
    void refresh() const;
    Vec2 anchorReference() const;
    // The same two, given the parent rect (null for a root) and its size.
    Vec2 sizeWithin(const RectTransform* parent, Vec2 parentSize) const;
    Vec2 anchorReferenceWithin(const RectTransform* parent, Vec2 parentSize) const;

    // A stale rect's descendants are all stale too, so marking a subtree stops
    // at the first rect that already is.
    mutable Chain chain_;
    mutable bool stale_ = true;
    TransformListener* listener_ = nullptr;
    uint64_t version_ = 0;
};

}  // namespace pr
