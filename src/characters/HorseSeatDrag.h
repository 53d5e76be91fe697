#pragma once
// The horse's seat: picked out of its tray, it snaps onto an empty horse's
// back (where a figure can then ride); released anywhere else it goes back
// into its tray where the finger left it.
#include "drag/DragSteps.h"

namespace pr {

class HorseSeatDrag : public DragSteps {
public:
    static void bind(ClassBinder<HorseSeatDrag>& b);

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
    void onTriggerEnter2D(Collider2D& other) override;

private:
    Vec3 orgPos;         ///< where the seat lay at scene start
    bool check = false;  ///< kept for the scene contract; nothing reads it

    void nativeSize();
};

}  // namespace pr
