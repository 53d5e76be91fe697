// The debug overlay: every enabled collider outlined (green for triggers,
// yellow for solid ones) and each object's name at its rect's top left.
#include <SDL.h>

#include "platform/physics/Collider2D.h"
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"

namespace pr {
namespace {

constexpr int kNamePixels = 14;
constexpr SDL_Color kTrigger{0x30, 0xe0, 0x40, 0xff};
constexpr SDL_Color kSolid{0xff, 0xe0, 0x20, 0xff};

// `c`: world corners in order around the outline.
void outline(DrawState& s, const Corners& c, SDL_Color colour) {
    SDL_FPoint points[5];
    for (int i = 0; i < 5; ++i) {
        Vec2 p = s.camera.worldToScreen(c.p[i % 4]);
        points[i] = {p.x, p.y};
    }
    SDL_SetRenderDrawColor(s.target, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLinesF(s.target, points, 5);
}

void outlineColliders(DrawState& s, const GameObject& o, const Affine& world) {
    for (const auto& c : o.components()) {
        auto* collider = componentCast<Collider2D>(c.get());
        if (!collider || !collider->isEnabled()) continue;
        Vec2 local[4];
        collider->localCorners(local);
        Corners around;
        for (int i = 0; i < 4; ++i) around.p[i] = world.apply(local[i]);
        outline(s, around, collider->isTrigger() ? kTrigger : kSolid);
    }
}

// Dark under light, so the name reads on any background.
void label(DrawState& s, const GameObject& o, const Affine& world) {
    const TextTexture& t = s.texts.get(&o, o.name(), {kNamePixels, 0, -1});
    if (!t.texture) return;
    Rect r = o.transform().rect();
    Vec2 at = s.camera.worldToScreen(world.apply({r.x, r.y + r.height}));
    SDL_FRect shadow{at.x + 1, at.y + 1, float(t.width), float(t.height)};
    SDL_FRect face{at.x, at.y, float(t.width), float(t.height)};
    SDL_SetTextureColorMod(t.texture, 0, 0, 0);
    SDL_RenderCopyF(s.target, t.texture, nullptr, &shadow);
    SDL_SetTextureColorMod(t.texture, 255, 255, 255);
    SDL_RenderCopyF(s.target, t.texture, nullptr, &face);
}

}  // namespace

void drawOverlay(DrawState& s, const GameObject& object, const Affine& world) {
    outlineColliders(s, object, world);
    label(s, object, world);
}

}  // namespace pr
