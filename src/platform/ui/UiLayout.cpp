#include "platform/ui/UiLayout.h"

#include "platform/scene/Dispatch.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"

namespace pr {

// Before the pointer router (10): presses are hit-tested against a fresh layout.
PR_SYSTEM(UiLayout, 5);

namespace {

void layoutSubtree(GameObject& o) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components()) {
        if (!c->isEnabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()))
            guarded(*canvas, "fitToWindow", [&] { canvas->fitToWindow(); });
        else if (auto* group = dynamic_cast<HorizontalLayoutGroup*>(c.get()))
            guarded(*group, "layout", [&] { group->layout(); });
    }
    auto kids = o.children();
    for (const auto& k : kids) layoutSubtree(*k);
}

}  // namespace

void UiLayout::layoutTree(SceneTree& tree) {
    for (const auto* list : {&tree.roots(), &tree.keptRoots()}) {
        auto roots = *list;
        for (const auto& r : roots) layoutSubtree(*r);
    }
}

void UiLayout::run(Phase phase, const Time&) {
    if (phase == Phase::Input || phase == Phase::EndOfFrame) layoutTree(Engine::get().tree());
}

}  // namespace pr
