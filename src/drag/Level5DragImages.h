#pragma once
// An instrument picture. Its music loop plays silently from scene start;
// a hand that takes the instrument makes the loop audible, and picking it up
// again turns the loop back down and hides its sparkle. The loops are never
// restarted, so they stay in time with one another.
#include "drag/DragSteps.h"

namespace pr {

class Level5DragImages : public DragSteps {
public:
    static void bind(ClassBinder<Level5DragImages>& b);

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;

    /// The loop an instrument of this name makes audible, or null ("harp" -> "Trable").
    static const char* loopOf(const std::string& instrument);
};

}  // namespace pr
