/*
 * Methods that scene events call by name to hide objects, play animations and switch colliders,
 * buttons and sounds. Most find their targets by position in the scene tree (parent, grandparent
 * or a fixed child index), so reordering objects there changes what they act on. `Cabin_Anim` and
 * `Buggy_Door` toggle the same `check` flag, so one object should serve as one or the other. The
 * ride that `Buggy_Door` starts loops a sound that `z_idel` stops.
 */
#include "shell/AniamtionsHandler.h"

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "shell/PrefKeys.h"

namespace pr {

void AniamtionsHandler::bind(ClassBinder<AniamtionsHandler>& b) {
    b.field("front", &AniamtionsHandler::front)
        .field("objparent", &AniamtionsHandler::objparent)
        .field("cabin", &AniamtionsHandler::cabin)
        .state("check", &AniamtionsHandler::check)
        .state("addCount", &AniamtionsHandler::addCount)
        .method("LoadingPanel", &AniamtionsHandler::LoadingPanel)
        .method("z_gameObject_Off", &AniamtionsHandler::z_gameObject_Off)
        .method("z_Anim_Off", &AniamtionsHandler::z_Anim_Off)
        .method("z_idel", &AniamtionsHandler::z_idel)
        .method("Cabin_Anim", &AniamtionsHandler::Cabin_Anim)
        .method("Buggy_Door", &AniamtionsHandler::Buggy_Door)
        .method("InterstialAdd", &AniamtionsHandler::InterstialAdd)
        .method("z_killSounds", &AniamtionsHandler::z_killSounds);
}

namespace {
GameObject& parentOf(const GameObject& o) {
    if (!o.parent()) throw MissingReference("\"" + o.path() + "\" has no parent");
    return *o.parent();
}
// Fetches a component the caller can't do without; a missing one throws with the object's path and
// the given label.
template <class T>
T& need(const GameObject& o, const char* what) {
    T* c = o.getComponent<T>();
    if (!c) throw MissingReference("\"" + o.path() + "\" has no " + what);
    return *c;
}
}  // namespace

void AniamtionsHandler::start() {
    GameObject* p = gameObject().parent();
    // A root object has no parent and gets an empty reference.
    objparent = p ? Ref<GameObject>(p->shared_from_this()) : Ref<GameObject>();
}

// Needs two levels above this object; if either is missing, `parentOf` throws.
void AniamtionsHandler::LoadingPanel() { parentOf(parentOf(gameObject())).setActive(false); }
void AniamtionsHandler::z_gameObject_Off() { gameObject().setActive(false); }
void AniamtionsHandler::z_Anim_Off() { need<Animator>(gameObject(), "Animator").setEnabled(false); }

// Ends a ride: back to the "idel" animation, with the looping cart sound stopped.
void AniamtionsHandler::z_idel() {
    need<Animator>(gameObject(), "Animator").Play("idel");
    // Child 5 is the sixth, counting from zero. It is enabled again if it has a Button and skipped
    // if it has none.
    if (Button* door = gameObject().child(5).getComponent<Button>()) door->setEnabled(true);
    AudioManager::instance->Stop("CartMove");
}

// The animation plays on the parent, while the collider belongs to the object in `cabin`.
void AniamtionsHandler::Cabin_Anim() {
    need<Animator>(parentOf(gameObject()), "Animator").Play(check ? "cabinclose" : "cabinopen");
    // Only a trigger is switched: a solid cabin wall stays as it is.
    BoxCollider2D& collider = need<BoxCollider2D>(cabin.require("cabin"), "BoxCollider2D");
    // `check` still holds the state before this press. From closed (false) the opening animation
    // plays, the trigger is enabled and `check` becomes true; the next press reverses all three.
    // Flipping `check` any earlier would invert the trigger.
    if (collider.isTrigger()) collider.setEnabled(!check);
    check = !check;
}

// This object is the door and its parent the cart, whose second child is the seat. The seat's
// collider is on only while the door is open, so nobody can be dropped in once it has closed.
void AniamtionsHandler::Buggy_Door() {
    GameObject& cart = parentOf(gameObject());
    Animator& door = need<Animator>(gameObject(), "Animator");
    if (check) {
        door.Play("buggydoorClose");
        GameObject& seat = cart.child(1);
        BoxCollider2D& seatCollider = need<BoxCollider2D>(seat, "BoxCollider2D");
        // The seat's child count tells whether there is a rider. An empty cart just shuts its door
        // and stays, and the door's Button keeps working.
        if (seat.childCount() == 0) {
            seatCollider.setEnabled(false);
        } else {
            // Someone is aboard: the door locks and the cart drives off.
            need<Button>(gameObject(), "Button").setEnabled(false);
            seatCollider.setEnabled(false);
            need<Animator>(cart, "Animator").Play("buggyforwrd");
            // This loop runs until something stops it, as `z_idel` does by the same name.
            AudioManager::instance->PlayLoop("CartMove");
        }
        AudioManager::instance->Play("CartDoor");
        check = false;
    } else {
        door.Play("buggydoorOpen");
        need<BoxCollider2D>(cart.child(1), "BoxCollider2D").setEnabled(true);
        AudioManager::instance->Play("CartDoor");
        check = true;
    }
}

// A stored 0 shows an ad and becomes 1; the next call reads 1, shows none and stores 2. The count
// moves on at every call, ad or not.
void AniamtionsHandler::InterstialAdd() {
    PrefStore& prefs = service<PrefStore>();
    if (PrefKeys::isEven(prefs.getInt(PrefKeys::addCount))) {
        MobAdsNetwork::instance->ShowInterstitial();
        Log::info("ADD On");
    }
    // The wrap keeps the alternation going: 2147483647 is odd and is followed by -2147483648,
    // which is even.
    prefs.setInt(PrefKeys::addCount, PrefKeys::nextAddCount(prefs.getInt(PrefKeys::addCount)));
}

void AniamtionsHandler::z_killSounds() { AudioManager::instance->KillAllSounds(); }

}  // namespace pr
