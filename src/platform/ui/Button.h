#pragma once
// A pressable control: a press that is released over the same button clicks
// it, calling each of its bound methods in order.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/MethodCall.h"

namespace pr {

class Button : public Component, public PointerHandler {
public:
    /// A button that is not interactable still takes presses (nothing below it
    /// gets them) but never clicks.
    bool interactable = true;
    std::vector<MethodCall> onClick;

    /// How much smaller a pressed button is drawn, as press feedback.
    static constexpr float pressedScale = 0.95f;

    static void bind(ClassBinder<Button>& b);

    /// Held down by the pointer right now (and interactable when pressed).
    bool isPressed() const { return pressed_; }
    /// 1, or pressedScale while pressed: the renderer multiplies the drawn size by it.
    float drawScale() const { return pressed_ ? pressedScale : 1.0f; }

    /// Calls every bound method in order, as a click does.
    void click();

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onEnabledChanged() override;

private:
    bool pressed_ = false;
};

}  // namespace pr
