#include "platform/ui/Button.h"

#include "platform/scene/Registry.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Raycast.h"

namespace pr {

void Button::bind(ClassBinder<Button>& b) {
    b.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .inspect("pressed", [](const Button& c) { return c.isPressed(); });
}

void Button::click() {
    // A bound method may edit this list (or end this button): call a copy.
    const std::vector<MethodCall> calls = onClick;
    for (const MethodCall& c : calls) c.invoke();
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = interactable;
}

void Button::onPointerUp(const PointerEvent& e) {
    bool wasPressed = pressed_;
    pressed_ = false;
    // Sliding off before letting go is how a child takes a press back.
    if (wasPressed && interactable && pointerReceiverAt(tree(), service<const Viewport>(), e.position) == &gameObject()) click();
}

void Button::onEnabledChanged() {
    if (!isEnabled()) pressed_ = false;
}

}  // namespace pr
