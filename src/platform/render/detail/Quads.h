#pragma once
// Textured, tinted quadrilaterals in world space, drawn through the camera
// with SDL_RenderGeometry, which carries rotation, mirroring and uneven scale
// exactly. Consecutive quads with the same texture go out in one call.
#include <SDL_render.h>

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Camera.h"

namespace pr {

/// The corners of `r` (local units, y up) through `m`, in texture order:
/// top left, top right, bottom left, bottom right.
struct Corners {
    Vec2 p[4];
};
Corners rectCorners(const Affine& m, const Rect& r);

class QuadBatch {
public:
    /// Queues a quad showing the part `uv` of `texture` (0..1 across and down
    /// from its top left; the whole texture unless told; null: a plain colour
    /// quad), first drawing what is queued when that used another texture.
    void add(SDL_Renderer* target, SDL_Texture* texture, const Camera& camera, const Corners& world, Color tint,
             const Rect& uv = {0, 0, 1, 1});
    /// Draws what is queued; call before drawing anything else.
    void flush(SDL_Renderer* target);

private:
    /// SDL 2.26's software renderer crashes in SDL_RenderGeometry on large
    /// textures (full-screen pictures rasterised at 2x): there each quad is drawn
    /// with SDL_RenderCopyExF instead, which carries rotation, mirroring and
    /// uneven scale along the quad's own axes (no shear).
    bool useCopies(SDL_Renderer* target);
    void copy(SDL_Renderer* target, SDL_Texture* texture, const SDL_FPoint s[4], Color tint, const Rect& uv);

    SDL_Renderer* probed_ = nullptr;
    bool software_ = false;
    SDL_Texture* white_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* texture_ = nullptr;
};

/// 0..1 colour to 0..255 bytes, clamped.
SDL_Color toBytes(Color c);

}  // namespace pr
