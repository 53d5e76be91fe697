#pragma once
// An item that can be used up and comes back: food a face eats shrinks away,
// and the item notices its own shrinking and returns to its list at full size,
// at its holder, with the scroll list switched back on a second later.
#include "drag/DragSteps.h"

namespace pr {

class ItemsDrag : public DragSteps {
public:
    static Ref<ItemsDrag> itemins;  ///< the item whose scene-start step ran last
    Ref<GameObject> holder;         ///< where the item comes back after it was used up; may be unset
    Vec2 orgPos;                    ///< where PositionReset puts the item

    static void bind(ClassBinder<ItemsDrag>& b);

    void awake() override;
    void start() override;
    /// The used-up watch.
    void update() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onBeginDrag(const PointerEvent&) override {}
    void onPointerUp(const PointerEvent& e) override;

    void PositionReset();

private:
    bool check = false;          ///< a pick-up has taken orgPos since the last return
    Ref<GameObject> scroll;      ///< the scroll list, switched back on after a return

    void OriginalPos();
    /// The end of both returns: the next pick-up takes orgPos again, and the
    /// scroll list comes back on a moment later.
    void backInList();
    void another();
};

}  // namespace pr
