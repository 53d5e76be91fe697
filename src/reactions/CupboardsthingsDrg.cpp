/*
 * Lets a garment be carried out of its section and dress the clothing slots it touches. A press
 * records the way home and stops the scroller, the drag moves the garment, trigger contacts change
 * the slots, and the release restores the resting place. The owner comes from the parent's name at
 * awake, so that must be read before any contact is handled. Two lookup tables turn names into
 * indices: one for a slot's pictures, one for a character's extras.
 */
#include "reactions/CupboardsthingsDrg.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace pr {

namespace {

constexpr int kSlotPictures = 8;  // one picture per owner in every shirt and shoes slot

struct Owner {
    const char* section;
    const char* shirtLine;
};
// By slot picture: the section's owner and the line a shirt of theirs writes.
constexpr Owner kOwners[kSlotPictures] = {{"agedfemale", "agedFeMale"}, {"agedmale", "agedMale"}, {"boy", "Boy"},
                                          {"girl", "Girl"},             {"male", "Male"},         {"women", "Women"},
                                          {"king", "King"},             {"queen", "Queen"}};
// By extras entry: the characters' names. "men" wears what the "male" section holds.
constexpr const char* kCharacters[] = {"agedfemale", "agedmale", "boy", "girl", "king", "queen", "men", "women"};

}  // namespace

void CupboardsthingsDrg::bind(ClassBinder<CupboardsthingsDrg>& b) {
    b.field("scroller", &CupboardsthingsDrg::scroller)
        .field("kingAppr", &CupboardsthingsDrg::kingAppr)
        .field("queenAppr", &CupboardsthingsDrg::queenAppr)
        .state("Objname", &CupboardsthingsDrg::Objname)
        .inherit<DragSteps>()
        .state("orgPos", &CupboardsthingsDrg::orgPos);
}

int CupboardsthingsDrg::slotChildOf(const std::string& owner) {
    for (int k = 0; k < kSlotPictures; ++k)
        if (owner == kOwners[k].section) return k;
    return -1;
}

// The two tables are ordered differently, so their indices can't be exchanged: "king" is 4 here
// but 6 in slotChildOf.
int CupboardsthingsDrg::extrasOf(const std::string& character) {
    for (int c = 0; c < static_cast<int>(std::size(kCharacters)); ++c)
        if (character == kCharacters[c]) return c;
    return -1;
}

void CupboardsthingsDrg::awake() {
    takeParent();
    // Read after takeParent, since objParent is used directly.
    Objname = objParent->name();
}

void CupboardsthingsDrg::start() {
    takeRect();
    ensureBody();
    findFront();
}

void CupboardsthingsDrg::scrollOn(bool on) {
    scroller.require("field 'scroller' is not set").requireComponent<ScrollRect>("scroll view").setEnabled(on);
}

void CupboardsthingsDrg::onPointerDown(const PointerEvent&) {
    playSound("Click");
    scrollOn(false);
    orgPos = transform().worldPosition();
    Vec2 local = objParent->transform().localToWorld().inverse().apply(orgPos.xy());
    // x and y are in the parent's space, but z stays the world value, which onScreenResized hands
    // back unchanged.
    restingLocal = {local.x, local.y, orgPos.z};
    held = true;
    lift();
    ensureCollider(0.25f, 0.5f);  // stays on: the garment dresses what it is carried across
    ensureBody();
    rb->setBodyType(BodyType::Kinematic);
}

void CupboardsthingsDrg::onPointerUp(const PointerEvent&) {
    held = false;
    scrollOn(true);
    putBack();
    // Set after putBack, so the garment ends at orgPos, including any correction a resize made
    // during the carry.
    transform().setWorldPosition(orgPos);
    ensureBody();
    rb->setBodyType(BodyType::Kinematic);
}

void CupboardsthingsDrg::onScreenResized() {
    // The wardrobe moves with the window; the garment's way home moves with it.
    if (held && objParent.valid()) {
        // If the parent sits at the origin with scale 2, a garment at local (10, 4) was picked up
        // at world (20, 8); after a resize to scale 3 its home becomes (30, 12).
        Vec2 home = objParent->transform().localToWorld().apply(restingLocal.xy());
        orgPos = {home.x, home.y, restingLocal.z};
    }
    DragSteps::onScreenResized();
}

void CupboardsthingsDrg::showOwnersPicture(GameObject& slot) {
    int k = slotChildOf(Objname);
    // A king's garment gives k = 6, so child 6 goes on and the other seven go off. With k = -1 all
    // would go off, which is why callers check the owner first.
    for (int i = 0; i < kSlotPictures; ++i) slot.child(i).setActive(i == k);
}

void CupboardsthingsDrg::wearExtras(GameObject& slot) {
    GameObject* character = slot.parent();
    // The index belongs to the wearer, found by the slot's parent, not to the garment's owner.
    int c = character ? extrasOf(character->name()) : -1;
    if (c < 0) return;
    auto entry = [c](const std::vector<Ref<GameObject>>& list, const char* field) -> GameObject& {
        if (c >= static_cast<int>(list.size()))
            throw MissingReference(std::string("'") + field + "' has no entry " + std::to_string(c));
        return list[c].require(std::string("an entry of '") + field + "' is not set");
    };
    // The one put on first, the other taken off: a missing entry of the second leaves the first on.
    if (Objname == "queen") {
        entry(queenAppr, "queenAppr").setActive(true);
        entry(kingAppr, "kingAppr").setActive(false);
    } else {
        // A king's shirt on "boy" switches kingAppr[2] on and queenAppr[2] off; a girl's shirt on
        // the same character switches both off.
        entry(kingAppr, "kingAppr").setActive(Objname == "king");
        entry(queenAppr, "queenAppr").setActive(false);
    }
}

void CupboardsthingsDrg::onTriggerEnter2D(Collider2D& other) {
    if (!gameObject().activeInHierarchy()) return;
    GameObject& slot = other.gameObject();
    const std::string& tag = gameObject().tag();
    int k = slotChildOf(Objname);
    // The garment's tag and the slot's name must agree, so a shirt carried across a "pant" slot
    // changes nothing.
    if (tag == "shirt" && slot.name() == "shirt") {
        if (k < 0) return;
        showOwnersPicture(slot);
        wearExtras(slot);
        // Reached only when wearExtras didn't throw, so the line is written after the whole change
        // is made.
        Log::info(kOwners[k].shirtLine);
    } else if (tag == "pant" && slot.name() == "pant") {
        // Pants copy their own sprite into the slot instead of choosing a child, so they work
        // whatever the owner's name is.
        slot.requireComponent<Image>("image").sprite = gameObject().requireComponent<Image>("image").sprite;
    } else if (tag == "shoes" && slot.name() == "shoes") {
        // An unknown owner leaves the shoes as they were.
        if (k >= 0) showOwnersPicture(slot);
    }
}

}  // namespace pr
