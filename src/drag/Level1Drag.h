#pragma once
// The gem of the first play scene: tagged "diamond" so the gem slots know it,
// and left in the top layer after release until a slot takes it.
#include "drag/DragSteps.h"

namespace pr {

class Level1Drag : public DragSteps {
public:
    static void bind(ClassBinder<Level1Drag>& b);

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace pr
