/*
 * Records trigger and collision callbacks as text lines and, when a trigger is entered, can change
 * the scene from inside the callback. All actors append to one shared list, so it shows the order
 * of contacts across objects. Nothing here empties it, so lines stay until a caller clears them.
 */
#include "support/ContactActor.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"

namespace pr::test {

std::vector<std::string> ContactActor::events;

void ContactActor::bind(ClassBinder<ContactActor>& b) {
    b.field("label", &ContactActor::label).field("onEnter", &ContactActor::onEnter);
}

void ContactActor::note(const std::string& what, const Collider2D& other) {
    events.push_back(what + ":" + label + "<-" + other.gameObject().name());
}

void ContactActor::onTriggerEnter2D(Collider2D& other) {
    // Noted before acting, since act may destroy or disable the very objects the line names.
    note("enter", other);
    act(other);
}

void ContactActor::onTriggerStay2D(Collider2D& other) { note("stay", other); }
void ContactActor::onTriggerExit2D(Collider2D& other) { note("exit", other); }

void ContactActor::onCollisionEnter2D(Collision2D& c) {
    events.push_back("collision:" + label + "<-" + c.gameObject->name() + "/" + c.otherCollider->gameObject().name());
}

// An onEnter that matches none of these names, such as an empty one, changes nothing.
void ContactActor::act(Collider2D& other) {
    GameObject& o = other.gameObject();
    if (onEnter == "destroyOther") destroy(o);
    else if (onEnter == "disableOther") other.setEnabled(false);
    else if (onEnter == "deactivateOther") o.setActive(false);
    else if (onEnter == "reparentOther") o.setParent(&gameObject());
    else if (onEnter == "destroySelf") destroy(gameObject());
}

}  // namespace pr::test

namespace pr {
using test::ContactActor;
}  // namespace pr
