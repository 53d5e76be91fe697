/*
 * Enters the UI component classes in the registry under the names given here, so each can be
 * created by name.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/PanelSwitch.h"
#include "platform/ui/SceneAhead.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/scene/Registry.h"

namespace pr {

void registerUiTypes(Registry& registry, const Project& project, const Viewport& viewport) {
    // Canvas alone needs its own factory, because its constructor takes the project and the
    // viewport. The lambda holds both by reference, so they must outlive every canvas creation.
    registry.add<Canvas>("Canvas", [&project, &viewport] { return std::make_shared<Canvas>(project, viewport); });
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Button>("Button");
    registry.add<ScrollRect>("ScrollRect");
    registry.add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.add<KeepClear>("KeepClear");
    registry.add<PanelSwitch>("PanelSwitch");
    registry.add<SceneAhead>("SceneAhead");
}

}  // namespace pr
