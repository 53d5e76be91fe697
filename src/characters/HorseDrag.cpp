/*
 * Moves a horse between the open scene and its hut as trigger contacts come in. A press strips the
 * collider and body and lifts the horse to the top layer; the release adds both again and makes
 * the body dynamic, so that contacts can report the hut. Entering and leaving the hut are mirror
 * steps over scale, parent, layers and the tag of the back. Seats and figures look for that tag,
 * so it decides whether the back can take them.
 */
#include "characters/HorseDrag.h"

#include "audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Project.h"
#include "platform/scene/Registry.h"

namespace pr {

namespace {
constexpr Vec3 kInHutScale{0.3f, 0.3f, 0.3f};
constexpr Vec3 kOutsideScale{0.8f, 0.8f, 1};
constexpr float kDustSeconds = 0.5f;

int layerNamed(const Component& c, const char* name) { return c.service<const Project>().layerIndex(name); }
}  // namespace

void HorseDrag::bind(ClassBinder<HorseDrag>& b) {
    b.field("pivotobj", &HorseDrag::pivotobj)
        .inherit<DragSteps>()
        .state("orgPos", &HorseDrag::orgPos)
        .method("Parti_Off", &HorseDrag::Parti_Off);
}

void HorseDrag::start() {
    gameObject().setTag("horse");
    // The rect comes first, as ensureCollider measures it: a rect of 200 by 300 gives a collider
    // of 50 by 150.
    takeRect();
    ensureBody();
    ensureCollider(0.25f, 0.5f);
    findFront();
    takeParent();
    orgPos = transform().worldPosition();
}

void HorseDrag::onPointerDown(const PointerEvent&) {
    playSound("HorseSnor");
    strip();
    lift();
    toTop();
}

void HorseDrag::onPointerUp(const PointerEvent&) {
    ensureCollider(0.25f, 0.5f);
    ensureBody();
    bodyType(BodyType::Dynamic);
}

void HorseDrag::onTriggerEnter2D(Collider2D& other) {
    GameObject& h = gameObject();
    // A saddled horse stays outside: the hut has no room for a rider.
    if (h.tag() != "horse" || other.gameObject().tag() != "hut" || back().childCount() != 0) return;
    rect->setLocalScale(kInHutScale);
    h.setParent(&*objParent);
    h.setAsFirstSibling();  // behind the hut's front
    back().setLayer(layerNamed(*this, "item"));
    // Without the tag "back", neither a seat nor a figure accepts this object as a place while the
    // horse is in.
    back().setTag("Untagged");
    h.setLayer(layerNamed(*this, "horse"));
    transform().setWorldPosition(pivotobj.require("field 'pivotobj' is not set").transform().worldPosition());
    Log::info("Into the Hut");
}

void HorseDrag::onTriggerExit2D(Collider2D& other) {
    GameObject& h = gameObject();
    if (h.tag() != "horse" || other.gameObject().tag() != "hut") return;
    rect->setLocalScale(kOutsideScale);
    h.setParent(&*front);
    back().setLayer(layerNamed(*this, "UI"));
    back().setTag("back");
    h.setLayer(layerNamed(*this, "horseout"));
    Log::info("Out Of Hut");
}

void HorseDrag::onCollisionEnter2D(Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->name() != "up") return;
    // Child 1 is the dust and child 0 the back, so the order of the horse's children matters.
    gameObject().child(1).setActive(true);
    playSound("HorseFoot");
    invoke("Parti_Off", kDustSeconds);  // each hoof beat puts out its own dust
}

void HorseDrag::Parti_Off() { gameObject().child(1).setActive(false); }

}  // namespace pr
