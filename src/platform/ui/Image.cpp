/*
 * Fits a picture's aspect to a rect by plain arithmetic, and sizes an object's rect to the pixel
 * size the picture cache gives for its sprite.
 */
#include "platform/ui/Image.h"

#include "platform/pictures/PictureCache.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void Image::bind(ClassBinder<Image>& b) {
    b.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("preserveAspect", &Image::preserveAspect)
        .field("cover", &Image::cover)
        .method("SetNativeSize", &Image::SetNativeSize);
}

Rect fitAspect(Rect r, float aspect, Vec2 pivot, bool cover) {
    if (r.width <= 0 || r.height <= 0 || aspect <= 0) return r;
    float rectAspect = r.width / r.height;
    // Without `cover` a rect wider than the picture loses width; `cover` flips the choice, so the
    // other side grows past the rect. For a 200 x 100 rect, aspect 1 and a centred pivot, the
    // plain fit is 100 x 100 with x moved by 50, and cover is 200 x 200 with y moved by -50.
    if ((rectAspect > aspect) != cover) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    }
    return r;
}

void Image::SetNativeSize() {
    if (sprite.empty()) return;
    SpriteSize s = service<PictureCache>().size(sprite);
    if (s.width <= 0 || s.height <= 0) return;
    RectTransform& t = transform();
    // A stretched rect would add its anchor span to the size: collapse it first.
    t.setAnchorMax(t.anchorMin());
    t.setSizeDelta({static_cast<float>(s.width), static_cast<float>(s.height)});
}

}  // namespace pr
