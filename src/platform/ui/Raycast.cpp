#include "platform/ui/Raycast.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/pictures/PictureCache.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Project.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace pr {

namespace {

/// The Image of `o` that takes presses, or null.
const Image* pressedImage(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* img = componentCast<Image>(c.get()); img && img->isEnabled() && img->raycastTarget)
            return img;
    return nullptr;
}

bool hasPointerHandler(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isEnabled() && isKindOf<PointerHandler>(*c)) return true;
    return false;
}

/// Active objects in draw order: parents before children, later siblings after.
void collectActive(GameObject& o, std::vector<GameObject*>& out) {
    // Leaves out the whole branch, so every listed object has active ancestors as well.
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (const auto& c : o.children()) collectActive(*c, out);
}

/// From the world to `t`'s own units, or none for a rect scaled to nothing.
std::optional<Affine> worldToLocal(const RectTransform& t) {
    Affine m = t.localToWorld();
    if (m.determinant() == 0) return std::nullopt;
    return m.inverse();
}

bool inside(const Rect& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

/// Tells a press on a picture's shape from one on its see-through parts, by
/// the alpha mask the build wrote for its sprite. A press within
/// kFingerMargin canvas units of a drawn pixel counts: a child's finger
/// lands a little off the thin arm or leg it aims at.
class PictureShapes {
public:
    /// In canvas units. A press lands where the middle of the finger's pad
    /// touches, and a young child's lands a millimetre or two beside what
    /// the child aims at: 24 units are 1.5 mm on a 1080-line phone and 2.5 mm
    /// on a tablet, which makes a figure's 26-unit arm a 74-unit strip (half
    /// the 145 units of a fingertip) and still leaves the empty corners of
    /// every figure, of the horse and of its seat see-through.
    static constexpr float kFingerMargin = 24;

    PictureShapes(const SceneTree& tree, Vec2 screen, int windowWidth, int windowHeight)
        : cache_(tree.services().find<PictureCache>()) {
        const Project* project = tree.services().find<const Project>();
        if (!cache_ || !project) return;
        // The margin as the world sees it: the same on every picture, whatever its scale.
        Camera camera{windowWidth, windowHeight};
        Vec2 world = camera.screenToWorld(screen);
        float pixels = kFingerMargin * canvasScale(*project, Viewport{windowWidth, windowHeight});
        marginX_ = camera.screenToWorld({screen.x + pixels, screen.y}) - world;
        marginY_ = camera.screenToWorld({screen.x, screen.y - pixels}) - world;
    }

    /// Whether the press at `local` (inside the rect of `img`'s object, whose
    /// units `toLocal` gives) is on its picture. A picture without a mask (a
    /// plain colour, a picture drawn from its source, one opaque to its edges)
    /// and a button keep their rect.
    bool onShape(const Image& img, const RectTransform& t, const Affine& toLocal, Vec2 local) const {
        if (!cache_ || img.sprite.empty() || img.gameObject().getComponent<Button>()) return true;
        const PictureMask* mask = cache_->mask(img.sprite);
        if (!mask) return true;
        Rect drawn = t.rect();
        if (img.cover || img.preserveAspect) drawn = fitAspect(drawn, mask->aspect(), t.pivot(), img.cover);
        if (drawn.width <= 0 || drawn.height <= 0) return false;
        // The margin in the picture's units, across and down (a box around the
        // press; the picture's turn makes it a little larger).
        Vec2 mx = toLocal.applyVector(marginX_), my = toLocal.applyVector(marginY_);
        float dx = (std::abs(mx.x) + std::abs(my.x)) / drawn.width,
              dy = (std::abs(mx.y) + std::abs(my.y)) / drawn.height;
        float u = (local.x - drawn.x) / drawn.width, v = (drawn.y + drawn.height - local.y) / drawn.height;
        return mask->anyIn(u - dx, v - dy, u + dx, v + dy);
    }

private:
    PictureCache* cache_;
    Vec2 marginX_, marginY_;
};

}  // namespace

bool rectContainsScreenPoint(const RectTransform& t, Vec2 p, int windowWidth, int windowHeight) {
    auto toLocal = worldToLocal(t);
    return toLocal && inside(t.rect(), toLocal->apply(Camera{windowWidth, windowHeight}.screenToWorld(p)));
}

GameObject* raycastTop(SceneTree& tree, Vec2 p, int windowWidth, int windowHeight) {
    std::vector<GameObject*> drawn;
    for (const auto* list : {&tree.roots(), &tree.keptRoots()})
        for (const auto& r : *list) collectActive(*r, drawn);
    PictureShapes shapes(tree, p, windowWidth, windowHeight);
    const Vec2 world = Camera{windowWidth, windowHeight}.screenToWorld(p);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Image* img = pressedImage(**it);
        if (!img) continue;
        const RectTransform& t = (*it)->transform();
        auto toLocal = worldToLocal(t);
        if (!toLocal) continue;
        const Vec2 local = toLocal->apply(world);
        if (inside(t.rect(), local) && shapes.onShape(*img, t, *toLocal, local)) return *it;
    }
    return nullptr;
}

GameObject* pointerReceiverFor(GameObject* hit) {
    // A null hit skips the loop and gives null. Only ancestors are tried, so a picture without a
    // handler still blocks whatever is drawn beneath it.
    for (GameObject* o = hit; o; o = o->parent())
        if (hasPointerHandler(*o)) return o;
    return nullptr;
}

GameObject* pointerReceiverAt(SceneTree& tree, const Viewport& viewport, Vec2 p) {
    return pointerReceiverFor(raycastTop(tree, p, viewport.width, viewport.height));
}

}  // namespace pr
