#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/scene/Dispatch.h"
#include "platform/scene/Project.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EdgeControls.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/KeepClear.h"
#include "platform/ui/ScreenKeeper.h"

namespace pr {

namespace {

bool laysOut(const Component& c) { return isKindOf<Canvas>(c) || isKindOf<HorizontalLayoutGroup>(c); }

bool keeps(const Component& c) { return isKindOf<ScreenKeeper>(c); }

bool keptClear(const Component& c) { return isKindOf<KeepClear>(c); }

}  // namespace

UiLayout::UiLayout(const Project& project, const Viewport& viewport)
    : laidOut_(&laysOut), keepers_(&keeps), keepClear_(&keptClear), project_(project), viewport_(viewport) {}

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
    keepControlsClear(tree);
    if (viewport_.width != width_ || viewport_.height != height_ || inset_ != toldInset_) tellKeepers(tree);
}

void UiLayout::keepControlsClear(SceneTree& tree) {
    if (insetStale_ || viewport_.width != placed_.width || viewport_.height != placed_.height) {
        inset_ = topInset_ ? std::max(0.0f, topInset_(viewport_.width, viewport_.height)) : 0;
        insetStale_ = false;
    }
    Placed now{viewport_.width, viewport_.height, viewport_.dpi, inset_};
    bool sameControls = placedShape_ == tree.shapeVersion();
    // A new scene's controls stand where the scene put them: fine while every
    // control does, and 10 mm wide already.
    if (now == placed_ && (sameControls || placedAtRest_)) return;
    placed_ = now;
    placedShape_ = tree.shapeVersion();
    // Placing moves the controls only, so the tree keeps its shape for the pass.
    if (!keepClear_.currentAt(tree.shapeVersion())) keepClear_.in(*tree.order());
    placeControls();
}

void UiLayout::placeControls() {
    Camera cam = viewport_.camera();
    std::vector<EdgeControl> controls;
    std::vector<std::pair<KeepClear*, float>> placed;  // and its parent's pixels per unit, up and down
    for (const ComponentPick::Entry& e : keepClear_.entries()) {
        GameObject* parent = e.object->parent();
        if (!parent) continue;
        auto* control = componentCast<KeepClear>(e.component);
        const RectTransform& t = e.object->transform();
        Vec3 parentScale = parent->transform().lossyScale();
        float kx = parentScale.x * cam.pixelsPerUnit(), ky = parentScale.y * cam.pixelsPerUnit();
        // Back from where it stands to where the scene put it (y runs down on the screen).
        Vec3 at = t.worldPosition();
        Vec2 pivot = cam.worldToScreen({at.x, at.y});
        Vec2 rest = control->restPosition(), now = t.anchoredPosition();
        Vec2 anchor{pivot.x - now.x * kx, pivot.y + now.y * ky};
        Vec2 restPivot{anchor.x + rest.x * kx, anchor.y - rest.y * ky};
        Vec3 scale = control->restScale();
        float w = t.size().x * scale.x * kx, h = t.size().y * scale.y * ky;
        Rect box{restPivot.x - t.pivot().x * w, restPivot.y - (1 - t.pivot().y) * h, w, h};
        controls.push_back({box, anchor, e.component->isEnabled() && e.object->activeInHierarchy(), control->control});
        placed.push_back({control, ky});
    }
    float minSide = viewport_.dpi / 25.4f * kFingerMm;
    float s = canvasScale(project_, viewport_);
    float w = project_.referenceWidth * s, h = project_.referenceHeight * s;
    Rect scene{(viewport_.width - w) * 0.5f, (viewport_.height - h) * 0.5f, w, h};
    EdgePlacement p = placeEdgeControls(controls, minSide, {viewport_.width, viewport_.height, scene, inset_});
    placedAtRest_ = p.grow == 1;
    for (size_t i = 0; i < placed.size(); ++i) {
        placedAtRest_ = placedAtRest_ && p.down[i] == 0;
        placed[i].first->place(controls[i].grows ? p.grow : 1, p.down[i] / placed[i].second);
    }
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
    toldInset_ = inset_;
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
        if (componentCast<KeepClear>(e.component)->control && e.component->isEnabled() && e.object->activeInHierarchy())
            out.push_back(cam.screenRect(e.object->transform()));
    if (inset_ > 0) out.push_back({0, 0, static_cast<float>(viewport_.width), inset_});
    return out;
}

}  // namespace pr
