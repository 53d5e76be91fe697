#pragma once
// A plain item that stays in the top layer once released; no sound, and it
// keeps its rotation and scale.
#include "drag/DragSteps.h"

namespace pr {

class ItemsDragLevel4 : public DragSteps {
public:
    static void bind(ClassBinder<ItemsDragLevel4>& b);

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
};

}  // namespace pr
