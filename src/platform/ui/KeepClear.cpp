#include "platform/ui/KeepClear.h"

#include "platform/scene/Camera.h"
#include "platform/scene/ComponentPick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneTree.h"

namespace pr {

std::vector<Rect> keepClearRects(SceneTree& tree) {
    // Shape versions are unique across trees, so one pick serves every tree in turn.
    static ComponentPick pick([](const Component& c) { return isKindOf<KeepClear>(c); });
    if (!pick.currentAt(tree.shapeVersion())) pick.in(*tree.order());
    const Engine& engine = Engine::get();
    Camera cam{engine.windowWidth(), engine.windowHeight()};
    std::vector<Rect> out;
    for (const ComponentPick::Entry& e : pick.entries())
        if (e.component->isEnabled() && e.object->activeInHierarchy()) out.push_back(cam.screenRect(e.object->transform()));
    return out;
}

}  // namespace pr
