/*
 * Decides what happens when an item's collider enters or leaves this object's collider. On entry
 * three groups of rules are tried in turn: gem slots, containers, then hands and faces. A rule
 * returns true once the scene, tags or name match, even if the item is then refused because the
 * place is closed or taken, and that ends the search. Taking an item mostly means making it a
 * child of the target, so a hand or face tells from its own child count whether it is occupied. On
 * exit, cupboards and fridges give items back to `front`.
 */
#include "reactions/TriggerItems.h"

#include "audio/AudioManager.h"
#include "drag/DragSteps.h"
#include "drag/Level5DragImages.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

namespace pr {

int TriggerItems::diamondCount = 0;

namespace {

constexpr float kEatSeconds = 0.5f;
constexpr float kMaskLift = 0.22f;  // world units above the face's centre

bool isOneOf(const std::string& s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

bool isFood(const GameObject& p) { return isOneOf(p.tag(), {"items", "plate", "food"}); }

void snapTo(GameObject& p, const GameObject& to) { p.transform().setWorldPosition(to.transform().worldPosition()); }

// For callers that can't go on without a parent: a root object throws, with its path in the
// message.
GameObject& parentOf(GameObject& o) {
    if (!o.parent()) throw MissingReference("\"" + o.path() + "\" has no parent");
    return *o.parent();
}

}  // namespace

void TriggerItems::bind(ClassBinder<TriggerItems>& b) {
    b.field("popMassage", &TriggerItems::popMassage)
        .field("doorStar", &TriggerItems::doorStar)
        .state("musicParticle", &TriggerItems::musicParticle)
        .inspect("diamondCount", [](const TriggerItems&) { return TriggerItems::diamondCount; })
        .classState(&TriggerItems::diamondCount)
        .field("front", &TriggerItems::front)
        .field("cupBoard", &TriggerItems::cupBoard)
        .state("scroll", &TriggerItems::scroll)
        .method("Parti_Off", &TriggerItems::Parti_Off);
}

// Found by name once and kept; `eat` relies on it being there.
void TriggerItems::start() { scroll = refOf(tree().find("Scroll View")); }

void TriggerItems::onTriggerEnter2D(Collider2D& other) {
    GameObject& p = other.gameObject();
    const std::string& scene = service<SceneManager>().activeSceneName();
    // The rules differ in scene, target tag or item tag: at most one applies.
    if (placeGem(p, scene)) return;
    if (takeIntoContainer(p, scene)) return;
    holdOrWear(p);
}

// The slot takes over the gem's sprite and the gem itself is only hidden, so nothing is reparented
// here.
bool TriggerItems::placeGem(GameObject& p, const std::string& scene) {
    GameObject& t = gameObject();
    if (scene != "Level_1" || t.tag() != "dull" || p.tag() != "diamond") return false;
    Image& slot = t.requireComponent<Image>("image");
    slot.sprite = p.requireComponent<Image>("image").sprite;
    slot.SetNativeSize();
    t.requireComponent<Collider2D>("2D collider").setEnabled(false);  // the slot takes no second gem
    p.setActive(false);
    diamondCount += 1;
    AudioManager::instance->Play("drop");
    // The count is shared, so with two slots the first gem makes it 1 and the second 2, whichever
    // slot comes first. `completeGems` then puts it back to 0 for the next round.
    if (diamondCount == 2) completeGems();
    return true;
}

// Runs on the slot that received the second gem and uses that slot's own fields and parent. As
// either slot can be the last one filled, both need `doorStar`, `popMassage` and a parent with a
// Button.
void TriggerItems::completeGems() {
    ParticleSystem& star = doorStar.require("field 'doorStar' is not set");
    star.gameObject().setActive(true);
    star.Play();
    parentOf(gameObject()).requireComponent<Button>("button").interactable = true;
    diamondCount = 0;
    popMassage->requireComponent<Animator>("animator").Play("massage3");
    AudioManager::instance->Play("Level1Complete");
}

// Container rules, each tied to one scene. True means the pairing was recognised, not that the
// item was moved.
bool TriggerItems::takeIntoContainer(GameObject& p, const std::string& scene) {
    GameObject& t = gameObject();
    const std::string& tag = t.tag();
    if (scene == "Level_1" && tag == "box" && p.tag() == "items") {
        // A hidden item is claimed but stays where it is. An active one goes under the second
        // child of the box's parent, not under the box itself.
        if (!p.activeInHierarchy()) return true;
        p.setParent(&parentOf(t).child(1));
        p.setAsFirstSibling();  // drawn behind the box's front
        return true;
    }
    if (scene == "Level_3" && tag == "cupboard" && p.tag() == "cloths") {
        // Clothes go to the object in `cupBoard`, which need not be the one carrying this
        // collider.
        if (p.activeInHierarchy()) p.setParent(&*cupBoard);
        return true;
    }
    if (scene == "Level_4" && (tag == "fridge" || tag == "cabin") && isFood(p)) {
        // Here the container's own visibility decides, not the item's: food dropped on a hidden
        // fridge or cabin keeps its parent.
        if (t.activeInHierarchy()) p.setParent(&t);
        return true;
    }
    // The cake is recognised by its object name, so its tag plays no part; other food on the oven
    // falls through to the later rules.
    if (scene == "Level_4" && tag == "oven" && p.name() == "cake") {
        p.setParent(&t);
        p.setAsLastSibling();
        return true;
    }
    if (scene == "Level_5" && tag == "cabin" && p.tag() == "music") {
        // Only an open cabin takes instruments, judged by the animation state of the cabin's
        // parent. On a closed one the item keeps its parent.
        if (parentOf(t).requireComponent<Animator>("animator").IsInState("cabinopen")) {
            p.setParent(&t);
            p.setAsLastSibling();
        }
        return true;
    }
    return false;
}

// Hand and face rules, which hold in any scene. A hand carries one thing at a time, whether food,
// toy or instrument, because any child at all makes it count as full.
bool TriggerItems::holdOrWear(GameObject& p) {
    GameObject& t = gameObject();
    // Read before any rule runs, since reparenting the item to this object changes the child
    // count.
    bool empty = t.childCount() == 0;
    if (t.tag() == "hand" && (p.tag() == "food" || p.tag() == "items")) {
        if (!empty) return true;
        snapTo(p, t);
        p.setParent(&t);
        strip(p);
        return true;
    }
    if (t.tag() == "face" && p.tag() == "food") {
        // Food is refused while the face has any child, a worn mask included.
        if (empty) eat(p);
        return true;
    }
    if (t.tag() == "face" && p.tag() == "mask") {
        if (!empty) return true;
        Vec3 at = t.transform().worldPosition();
        // Only the height differs from the face's centre: a face at y 1.0 puts the mask at y 1.22.
        p.transform().setWorldPosition({at.x, at.y + kMaskLift, at.z});
        p.setParent(&t);
        strip(p);
        return true;
    }
    // The slot is found by sibling order: for a face at index 3 it is child 4 of the same parent.
    // Reordering those siblings in the scene would send the crown elsewhere.
    if (t.tag() == "face" && p.tag() == "crown") {
        // The crown goes to the slot after the face, so a face wearing a mask still takes one.
        GameObject& slot = parentOf(t).child(t.siblingIndex() + 1);
        if (slot.childCount() == 0) {
            snapTo(p, slot);
            p.setParent(&slot);
            strip(p);
        }
        Log::info(slot.name());
        return true;
    }
    if (t.tag() == "hand" && p.tag() == "music") {
        if (empty) holdInstrument(p);
        return true;
    }
    return false;
}

// Becoming the face's child is what makes the next drop find the face occupied. The food then
// shrinks to nothing over half a second.
void TriggerItems::eat(GameObject& p) {
    GameObject& t = gameObject();
    p.setParent(&t);
    snapTo(p, t);
    scroll->requireComponent<ScrollRect>("scroll view").setEnabled(false);
    // With its collider off, the shrinking food can't set off further drop reactions.
    p.requireComponent<BoxCollider2D>("box collider").setEnabled(false);
    scaleTo(p.transform(), {0, 0, 0}, kEatSeconds, Ease::InOutCubic);
    // The body is optional, unlike the collider, which must be present.
    if (auto* body = p.getComponent<Rigidbody2D>()) destroy(*body);
    AudioManager::instance->Play("Eating");
}

void TriggerItems::holdInstrument(GameObject& p) {
    GameObject& t = gameObject();
    // Only some names have a loop; for the others `loopOf` gives null and no volume changes.
    if (const char* loop = Level5DragImages::loopOf(p.name())) AudioManager::instance->VolumeOn(loop);
    snapTo(p, t);
    p.setParent(&t);
    strip(p);
    // The instrument's first child must carry the particle effect, otherwise this throws. Its
    // object is switched on before the effect is played.
    musicParticle = p.child(0).getComponentRef<ParticleSystem>();
    ParticleSystem& fx = musicParticle.require("no particle effect on \"" + p.child(0).path() + "\"");
    fx.gameObject().setActive(true);
    fx.Play();
}

// Only cupboards and fridges react to an item leaving; for other targets it keeps its parent. A
// hidden item isn't moved either, and a fridge without `front` leaves its food alone.
void TriggerItems::onTriggerExit2D(Collider2D& other) {
    GameObject& p = other.gameObject();
    const std::string& tag = gameObject().tag();
    if (tag == "cupboard" && p.tag() == "cloths" && p.activeInHierarchy()) {
        p.setParent(&*front);
        return;
    }
    if (tag == "fridge" && isFood(p) && p.activeInHierarchy() && front.valid()) p.setParent(&*front);
}

// Hides the star effect that `completeGems` switched on.
void TriggerItems::Parti_Off() { doorStar->gameObject().setActive(false); }

}  // namespace pr
