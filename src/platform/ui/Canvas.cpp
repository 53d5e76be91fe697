#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void Canvas::bind(ClassBinder<Canvas>& b) {
    b.inspect("scaleFactor", [](const Canvas& c) { return c.scaleFactor(); });
}

float Canvas::referenceHeight() {
    return Engine::get().project().referenceHeight;
}

float Canvas::referenceWidth() {
    return Engine::get().project().referenceWidth;
}

float Canvas::windowScale() {
    const Engine& engine = Engine::get();
    // Expanding: the reference screen fits whole, so nothing placed inside it is ever cut off.
    return std::min(static_cast<float>(engine.windowWidth()) / referenceWidth(),
                    static_cast<float>(engine.windowHeight()) / referenceHeight());
}

Canvas* Canvas::rootCanvasOf(const GameObject& o) {
    const GameObject* r = &o;
    while (r->parent()) r = r->parent();
    return r->getComponent<Canvas>();
}

Canvas::Fit Canvas::fitNow() const {
    const Engine& engine = Engine::get();
    return {engine.windowWidth(), engine.windowHeight(), transform().version(), gameObject().parent() == nullptr};
}

bool Canvas::fitIfChanged() {
    if (fitNow() == fitted_) return false;
    fitToWindow();
    return true;
}

void Canvas::fitToWindow() {
    fitted_ = fitNow();  // as it is after the fit, below
    if (gameObject().parent()) return;
    const Engine& engine = Engine::get();
    float s = scaleFactor();
    float width = static_cast<float>(engine.windowWidth()) / s;
    float height = static_cast<float>(engine.windowHeight()) / s;
    float unit = 10.0f / height;  // the camera shows 10 world units top to bottom
    RectTransform& t = transform();
    t.setAnchors({0.5f, 0.5f});
    t.setPivot({0.5f, 0.5f});
    t.setAnchoredPosition({0, 0});
    t.setSizeDelta({width, height});
    t.setLocalScale({unit, unit, 1});
    t.setLocalEulerAngles({});
    fitted_.version = t.version();
}

}  // namespace pr
