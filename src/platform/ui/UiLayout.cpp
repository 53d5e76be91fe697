#include "platform/ui/UiLayout.h"

#include "platform/scene/Dispatch.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/ScreenKeeper.h"

namespace pr {

namespace {

bool laysOut(const Component& c) { return isKindOf<Canvas>(c) || isKindOf<HorizontalLayoutGroup>(c); }

bool keeps(const Component& c) { return isKindOf<ScreenKeeper>(c); }

bool keptClear(const Component& c) { return isKindOf<KeepClear>(c); }

}  // namespace

UiLayout::UiLayout(const Viewport& viewport)
    : laidOut_(&laysOut), keepers_(&keeps), keepClear_(&keptClear), viewport_(viewport) {}

void UiLayout::layoutTree(SceneTree& tree) {
    // Layout runs no game code, so the tree keeps its shape for the whole pass
    // and the picked entries stay good without holding the tree's order.
    if (!laidOut_.currentAt(tree.shapeVersion())) pickLaidOut(tree);
    for (const Laid& l : laid_) {
        if (!l.component->isEnabled() || !l.object->activeInHierarchy()) continue;
        // Each does its work only when what it is made from changed.
        if (l.canvas)
            guarded(*l.canvas, "fitToWindow", [&] { l.canvas->fitIfChanged(); });
        else
            guarded(*l.group, "layout", [&] { l.group->layoutIfChanged(); });
    }
    if (viewport_.width != width_ || viewport_.height != height_) tellKeepers(tree);
}

void UiLayout::pickLaidOut(SceneTree& tree) {
    laid_.clear();
    for (const ComponentPick::Entry& e : laidOut_.in(*tree.order()))
        laid_.push_back({e.object, e.component, componentCast<Canvas>(e.component),
                         componentCast<HorizontalLayoutGroup>(e.component)});
}

void UiLayout::tellKeepers(SceneTree& tree) {
    int w = viewport_.width, h = viewport_.height;
    bool first = width_ < 0;
    width_ = w, height_ = h;
    if (first) return;  // the first window is the one every scene was laid out for
    // A keeper moves its own object only, so the tree keeps its shape for the pass.
    if (!keepers_.currentAt(tree.shapeVersion())) keepers_.in(*tree.order());
    for (const ComponentPick::Entry& e : keepers_.entries()) {
        if (!e.component->isEnabled() || !e.object->activeInHierarchy()) continue;
        auto* keeper = componentCast<ScreenKeeper>(e.component);
        guarded(*e.component, "onScreenResized", [&] { keeper->onScreenResized(); });
    }
}

std::vector<Rect> UiLayout::keepClearRects(SceneTree& tree) {
    if (!keepClear_.currentAt(tree.shapeVersion())) keepClear_.in(*tree.order());
    Camera cam = viewport_.camera();
    std::vector<Rect> out;
    for (const ComponentPick::Entry& e : keepClear_.entries())
        if (e.component->isEnabled() && e.object->activeInHierarchy()) out.push_back(cam.screenRect(e.object->transform()));
    return out;
}

}  // namespace pr
