/*
 * Builds and converts the RGBA32 surfaces that pictures are kept in. Functions that take a surface
 * consume it, even when they fail, and the caller owns whatever comes back. solidSurface makes the
 * blank canvas that fitInBox and softDot then fill.
 */
#include "platform/pictures/Surfaces.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pr {

SDL_Surface* toRgba32(SDL_Surface* s) {
    // A surface already in RGBA32 comes back as the same pointer, so callers must go on with the
    // result only.
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return converted;
}

SDL_Surface* solidSurface(int w, int h, int r, int g, int b, int a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(r), Uint8(g), Uint8(b), Uint8(a)));
    return s;
}

SDL_Surface* fitInBox(SDL_Surface* s, int w, int h) {
    s = toRgba32(s);
    if (!s) return nullptr;
    SDL_Surface* box = solidSurface(w, h, 0, 0, 0, 0);
    if (box && s->w > 0 && s->h > 0) {
        // The smaller ratio wins: 136x128 in a 256 box gives k = 1.88, hence 256x241 placed at (0,
        // 7).
        float k = std::min(float(w) / s->w, float(h) / s->h);
        int dw = std::max(1, int(std::lround(s->w * k))), dh = std::max(1, int(std::lround(s->h * k)));
        SDL_Rect dst{(w - dw) / 2, (h - dh) / 2, dw, dh};
        // A plain copy with smooth filtering: the transparent padding must stay transparent.
        if (SDL_SoftStretchLinear(s, nullptr, box, &dst) != 0) {
            // With blending on, soft edges would be mixed with the box's transparent black and
            // darken.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitScaled(s, nullptr, box, &dst);
        }
    }
    SDL_FreeSurface(s);
    return box;
}

SDL_Surface* softDot(int side) {
    SDL_Surface* s = solidSurface(side, side, 255, 255, 255, 0);
    if (!s) return nullptr;
    float c = (side - 1) * 0.5f, radius = side * 0.5f;
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float d = std::hypot(x - c, y - c) / radius;             // 0 centre .. 1 edge
            // Opaque up to d = 2/3; d = 0.8 gives 0.6, stored as 153, and corners beyond d = 1
            // clamp to 0.
            float alpha = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);  // solid core, soft rim
            px[y * s->pitch + x * 4 + 3] = Uint8(std::lround(alpha * 255));
        }
    return s;
}

}  // namespace pr
