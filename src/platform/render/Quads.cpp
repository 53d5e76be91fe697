/*
 * Collects textured quads in screen space and draws each run that shares a texture with one SDL
 * call. add flushes by itself when the texture changes, but the last run stays in the batch until
 * flush is called.
 */
#include "platform/render/Quads.h"

#include <algorithm>
#include <cmath>

namespace pr {

Corners rectCorners(const Affine& m, const Rect& r) {
    float left = r.x, right = r.x + r.width, bottom = r.y, top = r.y + r.height;
    // Top left, top right, bottom left, bottom right: the order kUv and kTriangles rely on.
    return {{m.apply({left, top}), m.apply({right, top}), m.apply({left, bottom}), m.apply({right, bottom})}};
}

SDL_Color toBytes(Color c) {
    // Clamped first, so 1.2 gives 255 instead of wrapping; 0.5 gives 128.
    auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void QuadBatch::add(SDL_Renderer* target, SDL_Texture* texture, const Camera& camera, const Corners& world,
                    Color tint) {
    static constexpr SDL_FPoint kUv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    static constexpr int kTriangles[6] = {0, 1, 2, 2, 1, 3};
    // Must come before texture_ changes, as flush draws the waiting quads with it.
    if (texture != texture_) flush(target);
    texture_ = texture;
    SDL_Color colour = toBytes(tint);
    int first = int(vertices_.size());
    for (int i = 0; i < 4; ++i) {
        Vec2 s = camera.worldToScreen(world.p[i]);
        vertices_.push_back({{s.x, s.y}, colour, kUv[i]});
    }
    // The second quad of a batch has first = 4 and adds 4, 5, 6 and 6, 5, 7.
    for (int i : kTriangles) indices_.push_back(first + i);
}

void QuadBatch::flush(SDL_Renderer* target) {
    if (!indices_.empty())
        SDL_RenderGeometry(target, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                           int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

}  // namespace pr
