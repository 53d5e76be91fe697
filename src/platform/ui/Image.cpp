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
