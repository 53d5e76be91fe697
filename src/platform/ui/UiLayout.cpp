#include "platform/ui/UiLayout.h"

#include "platform/scene/Dispatch.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace pr {

namespace {

bool laysOut(const Component& c) { return isKindOf<Canvas>(c) || isKindOf<HorizontalLayoutGroup>(c); }

}  // namespace

UiLayout::UiLayout() : laidOut_(&laysOut) {}

void UiLayout::layoutTree(SceneTree& tree) {
    // Layout runs no game code, so the tree keeps its shape for the whole pass.
    std::shared_ptr<const TreeOrder> order = tree.order();
    for (const ComponentPick::Entry& e : laidOut_.in(*order)) {
        if (!e.component->isEnabled() || !e.object->activeInHierarchy()) continue;
        if (auto* canvas = componentCast<Canvas>(e.component))
            guarded(*canvas, "fitToWindow", [&] { canvas->fitToWindow(); });
        else if (auto* group = componentCast<HorizontalLayoutGroup>(e.component))
            guarded(*group, "layout", [&] { group->layout(); });
    }
}

}  // namespace pr
