/*
 * Sizes a root canvas to the window and scales it into world units, redoing this only when the
 * window size, the transform's version or its being a root has changed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Project.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Viewport.h"

namespace pr {

void Canvas::bind(ClassBinder<Canvas>& b) {
    b.inspect("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
}



Canvas* Canvas::rootCanvasOf(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return r->getComponent<Canvas>();
}

Canvas::Fit Canvas::fitNow() const {
    return {viewport_.width, viewport_.height, transform().version(), gameObject().parent() == nullptr};
}

bool Canvas::fitIfChanged() {
    if (fitNow() == fitted_) return false;
    fitToWindow();
    return true;
}

void Canvas::fitToWindow() {
    // Recorded before the early return, so a nested canvas also counts as fitted.
    fitted_ = fitNow();  // as it is after the fit, below
    if (gameObject().parent()) return;
    float s = scaleFactor();
    float width = static_cast<float>(viewport_.width) / s;
    float height = static_cast<float>(viewport_.height) / s;
    // A canvas 1080 units high gets 10 / 1080, about 0.00926 world units per canvas unit.
    float unit = 10.0f / height;  // the camera shows 10 world units top to bottom
    RectTransform& t = transform();
    t.setAnchors({0.5f, 0.5f});
    t.setPivot({0.5f, 0.5f});
    t.setAnchoredPosition({0, 0});
    t.setSizeDelta({width, height});
    t.setLocalScale({unit, unit, 1});
    t.setLocalEulerAngles({});
    // The setters above may move the version on; without reading it again, fitIfChanged would take
    // the fit's own edits for a change.
    fitted_.version = t.version();
}

}  // namespace pr
