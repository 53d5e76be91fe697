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
    // Layout runs no game code, so the tree keeps its shape for the whole pass
    // and the picked entries stay good without holding the tree's order.
    if (!laidOut_.currentAt(tree.shapeVersion())) laidOut_.in(*tree.order());
    for (const ComponentPick::Entry& e : laidOut_.entries()) {
        if (!e.component->isEnabled() || !e.object->activeInHierarchy()) continue;
        // Each does its work only when what it is made from changed.
        if (auto* canvas = componentCast<Canvas>(e.component))
            guarded(*canvas, "fitToWindow", [&] { canvas->fitIfChanged(); });
        else if (auto* group = componentCast<HorizontalLayoutGroup>(e.component))
            guarded(*group, "layout", [&] { group->layoutIfChanged(); });
    }
}

}  // namespace pr
