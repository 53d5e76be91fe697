/*
 * Turns textured, tinted quads given in world space into SDL draw calls. On most renderers quads
 * with the same texture gather in one vertex list, which goes out when the texture changes or the
 * caller flushes, so the last batch needs a flush to appear. On SDL's software renderer each quad
 * is drawn at once as a rotated copy or a plain fill, and the list stays empty. Both paths keep
 * the order in which quads were added.
 */
#include "platform/render/detail/Quads.h"

#include <algorithm>
#include <cmath>

namespace pr {

// The corner order, top left, top right, bottom left, bottom right, is relied on by the texture
// coordinates, the triangle indices and the edge vectors in `copy`.
Corners rectCorners(const Affine& m, const Rect& r) {
    float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    return {{m.apply({left, top}), m.apply({right, top}), m.apply({left, bottom}), m.apply({right, bottom})}};
}

SDL_Color toBytes(Color c) {
    // Clamped first, since 1.2 would give 306 and wrap to 50 as a byte; 0.5 gives 128.
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void QuadBatch::add(SDL_Renderer* target, SDL_Texture* texture, const Camera& camera, const Corners& world,
                    Color tint, const Rect& uv) {
    const SDL_FPoint corners[4] = {
        {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}};
    static constexpr int kTriangles[6] = {0, 1, 2, 2, 1, 3};
    if (useCopies(target)) {
        SDL_FPoint s[4];
        for (int i = 0; i < 4; ++i) {
            Vec2 p = camera.worldToScreen(world.p[i]);
            s[i] = {p.x, p.y};
        }
        copy(target, texture, s, tint, uv);
        return;
    }
    // Must come before `texture_` changes: flush draws the waiting quads with the old one.
    if (texture != texture_) flush(target);
    texture_ = texture;
    SDL_Color colour = toBytes(tint);
    // Indices count from the quad's own first vertex: a second quad starts at 4 and adds 4, 5, 6,
    // 6, 5, 7.
    int first = int(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        Vec2 s = camera.worldToScreen(world.p[i]);
        vertices_.push_back({{s.x, s.y}, colour, corners[i]});
    }
    for (int i : kTriangles) indices_.push_back(first + i);
}

bool QuadBatch::useCopies(SDL_Renderer* target) {
    // The renderer is asked once per target, not per quad; a failed query counts as not software.
    if (target != probed_) {
        SDL_RendererInfo info{};
        software_ = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        probed_ = target;
        if (white_) SDL_DestroyTexture(white_);
        white_ = nullptr;
    }
    return software_;
}

void QuadBatch::copy(SDL_Renderer* target, SDL_Texture* texture, const SDL_FPoint s[4], Color tint, const Rect& uv) {
    SDL_Rect part{0, 0, 0, 0};
    bool whole = !texture || (uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1);
    if (!whole) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        // In texels: u 0.25 and width 0.5 of a 64-wide texture give x 16, width 32. At least one
        // texel, so a thin slice never rounds to nothing.
        part = {int(std::lround(uv.x * tw)), int(std::lround(uv.y * th)), std::max(1, int(std::lround(uv.width * tw))),
                std::max(1, int(std::lround(uv.height * th)))};
    }
    float ux = s[1].x - s[0].x, uy = s[1].y - s[0].y;  // along the top edge
    float vx = s[2].x - s[0].x, vy = s[2].y - s[0].y;  // down the left edge
    SDL_Color c = toBytes(tint);
    // An opaque plain colour, upright (a panel): a fill, far quicker than
    // stretching a pixel over the window.
    if (!texture && c.a == 255 && uy == 0 && vx == 0 && ux > 0 && vy > 0) {
        SDL_FRect rect = {s[0].x, s[0].y, ux, vy};
        SDL_BlendMode mode;
        SDL_GetRenderDrawBlendMode(target, &mode);
        SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(target, &rect);
        SDL_SetRenderDrawBlendMode(target, mode);
        return;
    }
    if (!texture) {
        if (!white_) {
            white_ = SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
            Uint32 pixel = 0xffffffff;
            SDL_UpdateTexture(white_, nullptr, &pixel, 4);
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
        }
        texture = white_;
    }
    float w = std::hypot(ux, uy), h = std::hypot(vx, vy);
    if (w < 0.01f || h < 0.01f) return;
    // SDL turns the copy about the middle of `dst`, so the unrotated rect is centred where the
    // quad's diagonals cross.
    SDL_FPoint centre = {(s[0].x + s[3].x) / 2, (s[0].y + s[3].y) / 2};
    SDL_FRect dst = {centre.x - w / 2, centre.y - h / 2, w, h};
    double angle = std::atan2(uy, ux) * 180.0 / 3.14159265358979323846;
    // Left edge running up the screen against the top edge: the picture is mirrored.
    SDL_RendererFlip flip = ux * vy - uy * vx < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(target, texture, whole ? nullptr : &part, &dst, angle, nullptr, flip);
    // The tint stays on the texture, so it is reset for the next user.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void QuadBatch::flush(SDL_Renderer* target) {
    if (!indices_.empty())
        SDL_RenderGeometry(target, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace pr
