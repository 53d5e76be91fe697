#include "platform/ui/Raycast.h"

#include <memory>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Image.h"

namespace pr {

namespace {

bool takesPresses(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* img = componentCast<Image>(c.get()); img && img->isEnabled() && img->raycastTarget)
            return true;
    return false;
}

bool hasPointerHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isEnabled() && isKindOf<PointerHandler>(*c)) return true;
    return false;
}

/// Active objects in draw order: parents before children, later siblings after.
void collectActive(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (const auto& c : o.children()) collectActive(*c, out);
}

}  // namespace

bool rectContainsScreenPoint(const RectTransform& t, Vec2 p, int windowWidth, int windowHeight) {
    Affine m = t.localToWorld();
    if (m.determinant() == 0) return false;
    Vec2 local = m.inverse().apply(Camera{windowWidth, windowHeight}.screenToWorld(p));
    Rect r = t.rect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

GameObject* raycastTop(SceneTree& tree, Vec2 p, int windowWidth, int windowHeight) {
    std::vector<GameObject*> drawn;
    for (const auto* list : {&tree.roots(), &tree.keptRoots()})
        for (const auto& r : *list) collectActive(*r, drawn);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (takesPresses(**it) && rectContainsScreenPoint((*it)->transform(), p, windowWidth, windowHeight))
            return *it;
    return nullptr;
}

GameObject* pointerReceiverFor(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (hasPointerHandler(*o)) return o;
    return nullptr;
}

GameObject* pointerReceiverAt(SceneTree& tree, const Viewport& viewport, Vec2 p) {
    return pointerReceiverFor(raycastTop(tree, p, viewport.width, viewport.height));
}

}  // namespace pr
