/*
 * Handles a figure from the press that picks it up to the place its contacts find for it. The
 * press silences the instrument or swing it was at, strips its physics and lifts it under "front";
 * the release gives it a collider and a dynamic body. Trigger contacts then decide: a panel takes
 * it home in returnToPanel, and onTriggerStay2D tries seat, drum, horse, strings and bed in turn.
 * A figure placed by one of those five loses its body but keeps its collider. Its parent in the
 * scene tree serves as its state, since later steps read from it where the figure is.
 */
#include "characters/PlayerDrag.h"

#include <random>

#include "audio/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/Project.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Registry.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace pr {

namespace {

// Around the pivot the box covers x from -50 to 50 and y from -150 to -50.
constexpr Vec2 kColliderSize{100, 100};
constexpr Vec2 kColliderOffset{0, -100};  // the figure's feet, below its pivot
constexpr Vec3 kSeatScale{0.6f, 0.6f, 1};
constexpr float kBedTurn = 90;
constexpr float kBackLift = 1;  // world units above a horse's back
constexpr float kFrontshiftDelay = 0.2f;

GameObject& parentOf(const GameObject& o) {
    if (!o.parent()) throw MissingReference("\"" + o.path() + "\" has no parent");
    return *o.parent();
}

bool parentNamed(const GameObject& o, const char* name) { return o.parent() && o.parent()->name() == name; }

bool grandparentNamed(const GameObject& o, const char* name) {
    return o.parent() && o.parent()->parent() && o.parent()->parent()->name() == name;
}

void snapTo(GameObject& f, const GameObject& to) { f.transform().setWorldPosition(to.transform().worldPosition()); }

bool isStrings(const GameObject& p) { return p.tag() == "sitar" || p.tag() == "harp"; }

/// The particle effect on `holder`, lit (or put out) with its object.
ParticleSystem& effectOn(GameObject& holder) {
    return holder.requireComponent<ParticleSystem>("particle effect");
}

void light(ParticleSystem& fx) {
    // Activated first, because a press or a trigger exit may have switched the effect's object
    // off.
    fx.gameObject().setActive(true);
    fx.Play();
}

AudioManager& sounds() { return *AudioManager::instance; }

}  // namespace

void PlayerDrag::bind(ClassBinder<PlayerDrag>& b) {
    b.field("musicParticle", &PlayerDrag::musicParticle)
        .field("grabChilds", &PlayerDrag::grabChilds)
        .state("resetPos", &PlayerDrag::resetPos)
        .inherit<DragSteps>()
        .state("check", &PlayerDrag::check)
        .method("frontshift", &PlayerDrag::frontshift);
}

bool PlayerDrag::isFemale(const std::string& name) {
    return name == "AgedFemale" || name == "girl" || name == "queen" || name == "maturedgirl";
}

void PlayerDrag::awake() {
    ensureBody();
    ensureFixedCollider();
    setLayer("panel");
}

void PlayerDrag::start() {
    gameObject().setTag("Player");
    takeParent();
    findFront();
    resetPos = refOf(tree().find("resetcandy"));
    takeRect();
    // Read before any drag, since resetScale and the seat scale overwrite it; returnToPanel needs
    // it.
    restScale = rect->localScale();
}

void PlayerDrag::onPointerDown(const PointerEvent&) {
    GameObject& f = gameObject();
    // These checks read the figure's parents, so they must come before lift() moves it under
    // "front". The piano and the rope are grandparents because sit() hangs the figure under the
    // seat, whereas playDrum and playStrings make the drum or the strings' place its direct
    // parent.
    if (grandparentNamed(f, "piano")) sounds().VolumeOff("Piano");
    if (parentNamed(f, "hutmusic")) sounds().VolumeOff("Sittar");
    if (parentNamed(f, "drumtable")) sounds().VolumeOff("Tabla");
    speak();
    if (musicParticle.valid()) musicParticle->gameObject().setActive(false);
    if (grandparentNamed(f, "rope")) {
        f.parent()->parent()->requireComponent<Animator>("animator").Play("idel");
        sounds().Stop("Swing");
    }
    strip();
    lift();
    toTop();
    panelLayout();
    holders(false);
    resetScale();
    resetRotation();
}

void PlayerDrag::onPointerUp(const PointerEvent&) {
    ensureFixedCollider();
    panelLayout();
    // A body that is still there keeps its old type in this call, so bodyType follows to make it
    // dynamic in either case.
    ensureDynamicBody();
    bodyType(BodyType::Dynamic);
    holders(true);
}

void PlayerDrag::speak() {
    static const char* female[] = {"Female1", "Female2", "Female3"};
    static const char* male[] = {"Male1", "Male2", "Male3"};
    std::uniform_int_distribution<int> pick(0, 2);
    int i = pick(service<std::mt19937_64>());
    sounds().Play(isFemale(gameObject().name()) ? female[i] : male[i]);
}

void PlayerDrag::ensureFixedCollider() {
    // Fixed numbers rather than the rect's size let awake() call this before start() has taken the
    // rect.
    if (getComponent<BoxCollider2D>()) return;
    BoxCollider2D& box = addComponent<BoxCollider2D>();
    bx = refOf(box);
    box.setSize(kColliderSize);
    box.setOffset(kColliderOffset);
}

void PlayerDrag::ensureDynamicBody() { ensureBody(BodyType::Dynamic); }

void PlayerDrag::panelLayout() {
    // A figure lined up by its panel's row must not drag the row along.
    if (!getComponent<HorizontalLayoutGroup>()) return;
    if (auto* row = parentOf(gameObject()).getComponent<HorizontalLayoutGroup>()) row->setEnabled(false);
}

void PlayerDrag::holders(bool on) {
    for (const Ref<GameObject>& h : grabChilds)
        if (auto* box = h.require("an entry of 'grabChilds' is not set").getComponent<BoxCollider2D>())
            box->setEnabled(on);
}

void PlayerDrag::destroyBody() {
    // Only the body goes, unlike in strip(): the collider stays on the placed figure until the
    // next press.
    if (auto* body = getComponent<Rigidbody2D>()) destroy(*body);
}

void PlayerDrag::setLayer(const char* name) { gameObject().setLayer(service<const Project>().layerIndex(name)); }
void PlayerDrag::seatScale() { rect->setLocalScale(kSeatScale); }
void PlayerDrag::normalScale() { rect->setLocalScale({1, 1, 1}); }
bool PlayerDrag::underFront() const { return parentNamed(gameObject(), "front"); }
void PlayerDrag::frontshift() { check = true; }

void PlayerDrag::onTriggerEnter2D(Collider2D& other) {
    GameObject& p = other.gameObject();
    if (gameObject().tag() == "Player" && p.tag() == "panel") returnToPanel(p);
}

void PlayerDrag::returnToPanel(GameObject& panel) {
    GameObject& f = gameObject();
    f.setParent(&panel);
    // Back among the figures waiting in its own panel, at their size (about its
    // pivot: it stays where it was let go). Where the panel shows figures at
    // their room size this changes nothing.
    if (objParent.valid() && &*objParent == &panel) rect->setLocalScale(restScale);
    ensureBody();
    // The release left the body dynamic; as a kinematic one the figure waits in the panel without
    // forces moving it.
    rb->setBodyType(BodyType::Kinematic);
    rb->setConstraints(RigidbodyConstraints2D::FreezeRotation);
    setLayer("panel");
    check = false;
    // Each holder is looked at in turn, and "resetcandy" only for an item to
    // give back: a figure with empty hands goes home whether or not the room
    // has a place for given-back items, and a short list ends at the first
    // missing holder, after the ones before it gave their items back.
    for (int i = 0; i < 4; ++i) {
        if (i >= static_cast<int>(grabChilds.size()))
            throw MissingReference("'grabChilds' has no entry " + std::to_string(i));
        GameObject& holder = grabChilds[i].require("an entry of 'grabChilds' is not set");
        if (holder.childCount() == 0) continue;
        GameObject& home = resetPos.require("no object named \"resetcandy\"");
        GameObject& item = holder.child(0);
        snapTo(item, home);
        item.setParent(&home);
        Log::info(i % 2 == 0 ? "ChildOne" : "ChildTwo");
    }
    holders(false);
    Log::info("Player Returning");
}

// A refused place is asked again with each further stay contact, so a figure still under "front"
// over a taken seat gets it once that seat is empty. A rule that returns true has already changed
// the figure's parent, so the remaining rules are not tried on the same contact. Strings and bed
// do not ask for the figure to be under "front".
void PlayerDrag::onTriggerStay2D(Collider2D& other) {
    GameObject& p = other.gameObject();
    if (gameObject().tag() != "Player") return;
    bool wasUnderFront = underFront();
    // The rules differ in the partner's tag: at most one applies.
    if (wasUnderFront && sit(p)) return;
    if (wasUnderFront && playDrum(p)) return;
    if (underFront() && rideBack(p)) return;
    if (playStrings(p)) return;
    lieInBed(p);
}

bool PlayerDrag::sit(GameObject& p) {
    if (p.tag() != "sitpos" || p.childCount() != 0) return false;
    GameObject& f = gameObject();
    f.setParent(&p);
    if (p.name() == "swing" && p.parent())
        if (auto* swing = p.parent()->getComponent<Animator>()) {
            swing->Play("swing");
            sounds().PlayLoop("Swing");
        }
    snapTo(f, p);
    seatScale();
    destroyBody();
    if (service<SceneManager>().activeSceneName() != "Level_5") return true;
    // A figure that already has an effect set gets the one on the first child of the seat's
    // parent, whatever that parent is called; the piano lights it even for a figure with none, and
    // turns its sound up.
    if (musicParticle.valid()) {
        musicParticle = refOf(effectOn(parentOf(p).child(0)));
        light(*musicParticle);
    }
    if (parentOf(p).name() == "piano") {
        musicParticle = refOf(effectOn(parentOf(p).child(0)));
        light(*musicParticle);
        sounds().VolumeOn("Piano");
    }
    return true;
}

bool PlayerDrag::playDrum(GameObject& p) {
    // Counted before the figure joins: a drum with 4 children accepts it and then has 5, so the
    // next figure is refused.
    if (p.tag() != "tabla" || p.childCount() > 4) return false;
    GameObject& f = gameObject();
    sounds().VolumeOn("Tabla");
    f.setParent(&p);
    f.setAsFirstSibling();  // behind the drum's own pictures
    destroyBody();
    snapTo(f, p);
    // The figure went in as child 0, so the last child is the same one as before it joined: with 5
    // children, index 4.
    musicParticle = refOf(effectOn(p.child(p.childCount() - 1)));
    light(*musicParticle);
    return true;
}

bool PlayerDrag::rideBack(GameObject& p) {
    // Exactly one child means the seat is on and nobody rides yet; a bare back has none and a
    // ridden one two.
    if (p.tag() != "back" || p.childCount() != 1) return false;
    GameObject& f = gameObject();
    f.setParent(&p);
    snapTo(f, p);
    Vec3 at = f.transform().worldPosition();
    // A back at (3, 2, 5) puts the figure at (3, 3, 0).
    f.transform().setWorldPosition({at.x, at.y + kBackLift, 0});
    normalScale();
    destroyBody();
    return true;
}

bool PlayerDrag::playStrings(GameObject& p) {
    // The count is of the instrument's parent, which takes the figure in: 2 children still let it
    // in, 3 do not.
    if (!isStrings(p) || parentOf(p).childCount() > 2) return false;
    GameObject& f = gameObject();
    GameObject& place = parentOf(p);
    sounds().VolumeOn("Sittar");
    f.setParent(&place);
    f.setAsFirstSibling();
    if (auto* a = place.getComponent<Animator>()) a->Play("swing");
    snapTo(f, p);
    seatScale();
    destroyBody();
    musicParticle = refOf(effectOn(p.child(0)));
    light(*musicParticle);
    return true;
}

bool PlayerDrag::lieInBed(GameObject& p) {
    // The figure becomes a sibling of the bed, not its child, so the limit counts the bed's
    // parent: 4 children let it in, 5 do not.
    if (p.tag() != "bed" || parentOf(p).childCount() > 4) return false;
    GameObject& f = gameObject();
    f.setParent(&parentOf(p));
    snapTo(f, p);
    seatScale();
    rect->setWorldEulerAngles({0, 0, kBedTurn});
    destroyBody();
    return true;
}

void PlayerDrag::onTriggerExit2D(Collider2D& other) {
    GameObject& f = gameObject();
    GameObject& p = other.gameObject();
    // A figure already placed has another parent than "front", so a contact that ends there
    // changes neither its scale nor its turn.
    if (!underFront() || f.tag() != "Player") return;
    if (p.name() == "BG" && f.activeInHierarchy()) {
        if (front->activeInHierarchy()) f.setParent(&*front);
        ensureBody();
        rb->setBodyType(BodyType::Dynamic);
        invoke("frontshift", kFrontshiftDelay);
        setLayer("player");
        Log::info("BG Exit");
    }
    if (p.name() == "sitpos") {
        if (p.childCount() == 0 && p.parent())
            if (auto* a = p.parent()->getComponent<Animator>()) a->Play("idel");
        normalScale();
        sounds().Stop("Swing");
        Log::info("sound");
    }
    if (p.tag() == "back" && parentOf(p).childCount() == 2) {
        normalScale();
        ensureBody();
    }
    if (p.tag() == "bed") {
        rect->setWorldEulerAngles({0, 0, 0});
        normalScale();
        ensureBody();
    }
    if (isStrings(p) && parentOf(p).childCount() <= 2) {
        sounds().Stop("Sittar");
        musicParticle = refOf(effectOn(p.child(0)));
        musicParticle->gameObject().setActive(false);
    }
    // The same limit as in playDrum: with 5 or more children this exit leaves the drum's sound and
    // effect alone.
    if (p.tag() == "tabla" && p.childCount() <= 4) {
        sounds().Stop("Tabla");
        musicParticle = refOf(effectOn(p.child(p.childCount() - 1)));
        musicParticle->gameObject().setActive(false);
    }
}

}  // namespace pr
