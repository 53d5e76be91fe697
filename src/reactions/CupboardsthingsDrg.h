#pragma once
// A garment of the wardrobe: a shirt, a pair of pants or a pair of shoes that
// belongs to one owner (its section in the wardrobe: "boy", "king", ...).
// The child drags it out of the wardrobe and across the characters; every
// matching clothing slot it touches on the way ("shirt", "pant", "shoes")
// switches to that owner's version, and a king's or queen's shirt also puts
// on the character's royal extras. Let go, the garment goes back to its place
// in the wardrobe, so one garment dresses any number of characters.
//
// Unlike the other draggable pictures, a garment keeps its collider on while
// it is held (the dressing happens during the carry, against the slots'
// static triggers) and its body stays kinematic for good.
#include <string>
#include <vector>

#include "drag/DragSteps.h"

namespace pr {

class CupboardsthingsDrg : public DragSteps {
public:
    Ref<GameObject> scroller;                ///< the wardrobe's scroll list; it holds still while a garment is held
    std::vector<Ref<GameObject>> kingAppr;   ///< per character (character table), the extras of a king's shirt
    std::vector<Ref<GameObject>> queenAppr;  ///< per character, the extras of a queen's shirt

    static void bind(ClassBinder<CupboardsthingsDrg>& b);

    void awake() override;
    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override { follow(e); }
    void onPointerUp(const PointerEvent& e) override;
    void onScreenResized() override;
    void onTriggerEnter2D(Collider2D& other) override;

    /// Which picture of a slot an owner's garment shows (-1: not an owner).
    static int slotChildOf(const std::string& owner);
    /// The entry of the extras a character wears (-1: not a character).
    static int extrasOf(const std::string& character);

private:
    std::string Objname;  ///< the garment's section, that is its owner
    Vec3 orgPos;          ///< where the garment lay in the wardrobe when it was picked up

    bool held = false;
    Vec3 restingLocal;    ///< orgPos in objParent's space, to find the place again after a resize

    void scrollOn(bool on);
    void showOwnersPicture(GameObject& slot);
    void wearExtras(GameObject& slot);
};

}  // namespace pr
