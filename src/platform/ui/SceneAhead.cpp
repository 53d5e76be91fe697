#include "platform/ui/SceneAhead.h"

#include "platform/scene/ReadAhead.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"

namespace pr {

void SceneAhead::bind(ClassBinder<SceneAhead>& b) { b.field("buildIndex", &SceneAhead::buildIndex); }

void SceneAhead::onPointerDown(const PointerEvent&) { service<ReadAhead>().read(buildIndex); }

void SceneAhead::onPointerUp(const PointerEvent&) {
    // The button's own handler ran first: a click has asked for the switch.
    if (!service<SceneManager>().hasPendingLoad()) service<ReadAhead>().readProjectsChoice();
}

}  // namespace pr
