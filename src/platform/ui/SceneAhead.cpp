#include "platform/ui/SceneAhead.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"

namespace pr {

void SceneAhead::bind(ClassBinder<SceneAhead>& b) { b.field("buildIndex", &SceneAhead::buildIndex); }

void SceneAhead::onPointerDown(const PointerEvent&) {
    SceneManager& scenes = Engine::get().scenes();
    if (buildIndex >= 0 && buildIndex < scenes.sceneCount()) scenes.readAhead(buildIndex);
}

void SceneAhead::onPointerUp(const PointerEvent&) {
    // The button's own handler ran first: a click has asked for the switch.
    SceneManager& scenes = Engine::get().scenes();
    if (!scenes.hasPendingLoad()) scenes.readAhead(scenes.aheadOf(scenes.activeBuildIndex()));
}

}  // namespace pr
