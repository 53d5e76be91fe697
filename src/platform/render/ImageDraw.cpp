// An Image: its sprite (or a plain colour) filling the object's rect, tinted.
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"

namespace pr {
namespace {

// The part of a picture drawn around `r` (as fitAspect's cover gives it) that
// falls inside `r`, as a texture rect: 0..1 across and down from its top left.
Rect coverPart(const Rect& r, const Rect& drawn) {
    return {(r.x - drawn.x) / drawn.width, (drawn.y + drawn.height - (r.y + r.height)) / drawn.height,
            r.width / drawn.width, r.height / drawn.height};
}

}  // namespace

void drawImage(DrawState& s, const Image& image, const Affine& world) {
    const RectTransform& t = image.transform();
    Rect r = t.rect();
    SDL_Texture* texture = nullptr;
    Rect part{0, 0, 1, 1};
    if (!image.sprite.empty()) {
        if (!s.arriving.empty() && s.arriving.contains(image.sprite)) return;  // drawn once it is in
        const SpriteTexture& sprite = s.sprites.get(image.sprite);
        texture = sprite.texture;
        // Cover draws only the rect's own part of the larger picture: a quad far
        // past the window would make the software renderer scale pixels nobody sees.
        if (image.cover && r.width > 0 && r.height > 0)
            part = coverPart(r, fitAspect(r, sprite.aspect, t.pivot(), true));
        else if (image.preserveAspect)
            r = fitAspect(r, sprite.aspect, t.pivot());
    }
    s.quads.add(s.target, texture, s.camera, rectCorners(world, r), image.color, part);
}

}  // namespace pr
