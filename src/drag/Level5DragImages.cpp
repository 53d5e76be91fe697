/*
 * Ties the drag of an instrument to its sound. A press hides the first child, turns the loop off
 * and makes the body kinematic with its collider disabled; a release enables the collider and
 * makes the body dynamic again.
 */
#include "drag/Level5DragImages.h"

#include "audio/AudioManager.h"
#include "platform/scene/Registry.h"

namespace pr {

void Level5DragImages::bind(ClassBinder<Level5DragImages>& b) { b.inherit<DragSteps>(); }

// The match is exact, so the spelling "saxaphone" has to agree with the object's name in the
// scene. Other names give null, and onPointerDown then leaves the audio alone.
const char* Level5DragImages::loopOf(const std::string& instrument) {
    if (instrument == "harp") return "Trable";
    if (instrument == "saxaphone") return "Trumpet";
    if (instrument == "guitar") return "Guitar";
    return nullptr;
}

void Level5DragImages::start() {
    gameObject().setTag("music");
    takeRect();
    ensureBody();
    ensureCollider(0.5f, 1.0f, true);
    findFront();
    takeParent();
}

void Level5DragImages::onPointerDown(const PointerEvent&) {
    if (gameObject().childCount() > 0) gameObject().child(0).setActive(false);
    if (const char* loop = loopOf(gameObject().name())) AudioManager::instance->VolumeOff(loop);
    // A hand strips the instrument it takes; this brings collider and body back.
    ensureCollider(0.5f, 1.0f);
    bx->setEnabled(false);
    resetRotation();
    resetScale();
    ensureBody();
    bodyType(BodyType::Kinematic);
    lift();
    toTop();
}

void Level5DragImages::onPointerUp(const PointerEvent&) {
    ensureCollider(0.5f, 1.0f);
    resetScale();
    bx->setEnabled(true);
    resetRotation();
    ensureBody();
    bodyType(BodyType::Dynamic);
}

}  // namespace pr
