/*
 * Keeps one entry of a list visible at a time and moves on by one with each press. `count` is the
 * index of the visible entry, and every access goes through `entry`, which turns a bad index or an
 * unset reference into a MissingReference.
 */
#include "reactions/SwitchingGameObjectsHandler.h"

#include "audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Registry.h"

namespace pr {

void SwitchingGameObjectsHandler::bind(ClassBinder<SwitchingGameObjectsHandler>& b) {
    b.field("obj", &SwitchingGameObjectsHandler::obj).state("count", &SwitchingGameObjectsHandler::count);
}

GameObject& SwitchingGameObjectsHandler::entry(int index) const {
    if (index < 0 || index >= static_cast<int>(obj.size())) throw MissingReference("'obj' has no entry " + std::to_string(index));
    return obj[index].require("an entry of 'obj' is not set");
}

void SwitchingGameObjectsHandler::onPointerDown(const PointerEvent&) {
    AudioManager::instance->Play("Click");
    entry(count).setActive(false);
    // With three entries, count 1 hides entry 1, shows entry 2 and becomes 2; the next press hides
    // entry 2 and wraps to 0. A single entry is hidden and shown again within the same press.
    if (count < static_cast<int>(obj.size()) - 1) {
        entry(count + 1).setActive(true);
        count += 1;
    } else {
        count = 0;
        entry(0).setActive(true);
        Log::info(std::to_string(count));
    }
}

}  // namespace pr
