/*
 * Carries an item through press, release and return. A press stores the position and switches the
 * body to kinematic; a release makes it dynamic again and, depending on scene and name, puts the
 * item back. Meanwhile update watches the x scale and schedules the return by name, and both
 * returns end in backInList.
 */
#include "drag/ItemsDrag.h"

#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Registry.h"
#include "platform/ui/ScrollRect.h"

namespace pr {

namespace {
constexpr float kUsedUpScale = 0.1f;     // x scale below which the item counts as eaten
constexpr float kReturnDelay = 0.2f;
constexpr float kScrollBackDelay = 1.0f;
}  // namespace

Ref<ItemsDrag> ItemsDrag::itemins("ItemsDrag.itemins");

// update and backInList pass "OriginalPos" and "another" to invoke as strings, so renaming either
// method means changing the name there too.
void ItemsDrag::bind(ClassBinder<ItemsDrag>& b) {
    b.inherit<DragSteps>()
        .field("holder", &ItemsDrag::holder)
        .field("orgPos", &ItemsDrag::orgPos)
        .state("check", &ItemsDrag::check)
        .state("scroll", &ItemsDrag::scroll)
        .method("PositionReset", &ItemsDrag::PositionReset)
        .method("OriginalPos", &ItemsDrag::OriginalPos)
        .method("another", &ItemsDrag::another);
}

void ItemsDrag::awake() {
    findFront();
    takeParent();
    // Gives PositionReset a target even when the item has never been picked up.
    orgPos = transform().worldPosition().xy();
}

void ItemsDrag::start() {
    itemins = refOf(*this);
    scroll = refOf(tree().find("Scroll View"));
    takeRect();
    ensureBody();
    ensureCollider(0.5f, 0.5f, true);
}

void ItemsDrag::update() {
    // No record of what was scheduled: every frame below the mark schedules one
    // more return, and each of them runs; the first restores the scale.
    if (rect->localScale().x < kUsedUpScale) invoke("OriginalPos", kReturnDelay);
}

void ItemsDrag::onPointerDown(const PointerEvent&) {
    // Only the first press after a return stores the position: picked up at (3, 2), dropped at (5,
    // 1) and pressed again, the item keeps orgPos (3, 2).
    if (!check) {
        orgPos = transform().worldPosition().xy();
        check = true;
    }
    stripCollider();
    resetRotation();
    lift();
    toTop();
    bodyType(BodyType::Kinematic);
    ensureBody();
    playSound("drop");
}

void ItemsDrag::onPointerUp(const PointerEvent&) {
    ensureCollider(0.5f, 0.5f);
    bodyType(BodyType::Dynamic);
    ensureBody();
    if (service<SceneManager>().activeSceneName() == "Level_4") gameObject().setAsFirstSibling();
    else if (gameObject().name() != "gift") putBack();
}

void ItemsDrag::OriginalPos() {
    putBack();
    resetScale();
    // With holder unset the item stays where putBack left it, and the rest of the return still
    // runs.
    if (GameObject* h = holder.get()) transform().setWorldPosition(h->transform().worldPosition());
    backInList();
}

void ItemsDrag::PositionReset() {
    putBack();
    resetScale();
    // orgPos keeps only x and y, so the item comes back at depth 0 whatever its z was.
    transform().setWorldPosition({orgPos.x, orgPos.y, 0});
    backInList();
}

void ItemsDrag::backInList() {
    check = false;
    stripCollider();
    invoke("another", kScrollBackDelay);
}

void ItemsDrag::another() { scroll->requireComponent<ScrollRect>("scroll view").setEnabled(true); }

}  // namespace pr
