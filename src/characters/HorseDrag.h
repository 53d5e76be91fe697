#pragma once
// The horse: led by a finger, it trots into its hut (small, behind the hut's
// front, its back closed to riders) and out again; a hoof against the step
// "up" sparks a short dust effect.
#include "drag/DragSteps.h"

namespace pr {

class HorseDrag : public DragSteps {
public:
    Ref<GameObject> pivotobj;  ///< the place inside the hut the horse jumps to

    static void bind(ClassBinder<HorseDrag>& b);

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;
    void onCollisionEnter2D(Collision2D& collision) override;
    void Parti_Off();

private:
    Vec3 orgPos;  ///< where the horse stood at scene start

    GameObject& back() const { return gameObject().child(0); }
};

}  // namespace pr
