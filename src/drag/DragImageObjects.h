#pragma once
// The plain draggable picture: picked up with a "drop" sound, set upright at
// scale 1 in the top layer, and put back under its own parent where the finger
// left it.
#include "drag/DragSteps.h"

namespace pr {

class DragImageObjects : public DragSteps {
public:
    static void bind(ClassBinder<DragImageObjects>& b);

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace pr
