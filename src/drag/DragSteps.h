#pragma once
// The steps every draggable picture is made of: its body and collider, how it
// follows the finger, and where it is lifted to and put back.
//
// A picture is kinematic with its collider off while it is held, so it starts
// no contact on its way across the screen; at release its collider comes on
// and its body turns dynamic, and the physics reports a trigger contact with
// every target it lies on. That is how drops are found: no hit test at release.
// Each member of the family (the classes deriving from this one) is these
// steps in its own order with its own constants.
//
// Nothing is lost off-screen, whatever the member: after every member's own
// pointer up, and after the window changed size, a put-down picture whose
// centre is outside the window glides back (a short tween) until it lies
// inside, and one put down over a navigation button (KeepClear) glides off
// it (see KeepInView). A picture held while the window changes size is put
// back under the finger, at the spot of it that was grabbed.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/ScreenKeeper.h"

namespace pr {

class DragSteps : public Component, public PointerHandler, public ScreenKeeper {
public:
    static void bind(ClassBinder<DragSteps>& b);

    void afterPointerDown(const PointerEvent& e) override;
    void afterPointerUp(const PointerEvent& e) override;
    void onScreenResized() override;
    /// Seconds of the glide back into the window or off a button.
    static constexpr float glideSeconds = 0.25f;

protected:
    Ref<Rigidbody2D> rb;         ///< the body this component added; unset when the scene gave one
    Ref<BoxCollider2D> bx;       ///< the picture's box collider
    Ref<RectTransform> rect;     ///< the picture's own UI rect
    Ref<GameObject> front;       ///< the top drawing layer held pictures are lifted into
    Ref<GameObject> objParent;   ///< the parent at scene start: where put-back returns the picture

    /// Adds a body (FreezeRotation, of `type`) if the object has none, and remembers it in rb.
    void ensureBody(BodyType type = BodyType::Kinematic);
    /// Adds a collider of (w * fw, h * fh) of the rect if the object has none, remembers it in bx;
    /// `disabled` switches an added collider off at once.
    void ensureCollider(float fw, float fh, bool disabled = false);
    /// Destroys the collider (at the end of the frame).
    void stripCollider();
    /// Destroys the collider and the body (at the end of the frame).
    void strip();
    /// The picture moves on screen exactly as far as the finger, whatever the canvas scaling.
    void follow(const PointerEvent& e);
    void lift();
    void toTop();
    void putBack();
    void resetRotation();
    void resetScale();
    /// The body in rb, if the object carries a body at all.
    void bodyType(BodyType type);
    /// The collider in bx, if the object carries a collider at all.
    void colliderOn(bool on);

    void takeRect();
    void findFront();
    void takeParent();
    void playSound(const char* name);

private:
    /// Starts the glide that the rule asks for, if any.
    void keepInView();
    bool held_ = false;
    Vec2 finger_;  ///< window pixels, where the finger holding the picture last was
    Vec2 grab_;    ///< canvas units from the finger to the picture's centre
};

/// The strip step on any picture, also one a target takes in: its box collider
/// and then its 2D body are destroyed at the end of the frame; what is not there is skipped.
void strip(GameObject& picture);

}  // namespace pr
