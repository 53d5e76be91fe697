// A Text: DejaVu Sans at its font size in canvas units, wrapped to the
// object's rect and placed in it by its alignment, tinted by its colour.
#include <algorithm>
#include <cmath>

#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Text.h"

namespace pr {
namespace {

// `share` 0, 0.5, 1: at the start, in the middle, at the end of the room.
float along(float share, float start, float room, float length) { return start + (room - length) * share; }

// Lines within a wrapped block follow the text's column: -1 left, 0 centred, 1 right.
int lineAlign(float column) { return column < 0.25f ? -1 : column > 0.75f ? 1 : 0; }

}  // namespace

void drawText(DrawState& s, const Text& text, const Affine& world) {
    if (text.text.empty() || text.fontSize <= 0) return;
    // Scaled to nothing (a popup before it opens): nothing to see, so nothing
    // is rendered until it grows.
    if (world.a * world.d - world.b * world.c == 0) return;
    Rect r = text.transform().rect();
    float column = anchorColumn(text.alignment), row = anchorRow(text.alignment);
    int pixels = std::max(1, int(std::lround(text.fontSize * s.canvasPixels)));
    int wrap = std::max(0, int(std::lround(r.width * s.canvasPixels)));
    const TextTexture& drawn = s.texts.get(&text, text.text, {pixels, wrap, lineAlign(column)});
    if (!drawn.texture) return;
    float unitsPerPixel = text.fontSize / pixels;
    float w = drawn.width * unitsPerPixel, h = drawn.height * unitsPerPixel;
    Rect block{along(column, r.x, r.width, w), along(row, r.y, r.height, h), w, h};
    s.quads.add(s.target, drawn.texture, s.camera, rectCorners(world, block), text.color);
}

}  // namespace pr
