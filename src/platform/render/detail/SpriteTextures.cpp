/*
 * Uploads pictures to the renderer on first request and keeps one texture per sprite name. get()
 * fills the map that drop(), keepOnly() and the destructor empty, while the soft dot lives outside
 * it. The renderer must still exist when the destructor runs, since SDL textures belong to it.
 */
#include "platform/render/detail/SpriteTextures.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/pictures/PictureCache.h"
#include "platform/pictures/Surfaces.h"

namespace pr {
namespace {

constexpr int kDotSide = 64;

SDL_Texture* makeTexture(SDL_Renderer* target, SDL_Surface* s) {
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(target, s) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

}  // namespace

SpriteTextures::~SpriteTextures() {
    for (auto& [name, t] : byName_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (dot_) SDL_DestroyTexture(dot_);
}

const SpriteTexture& SpriteTextures::get(const std::string& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    const Sprite& sprite = pictures_.load(name);
    SpriteTexture t{makeTexture(target_, sprite.surface), 1.0f};
    // A failure is stored too, with a null texture, so the error is logged once per name until the
    // entry is erased.
    if (!t.texture) Log::error("Sprite \"" + name + "\" could not be drawn: " + SDL_GetError());
    SpriteSize size = sprite.ok ? sprite.size : SpriteSize{sprite.surface->w, sprite.surface->h};
    // A 200 by 100 picture gives 2.0; a zero side leaves the default 1.0.
    if (size.width > 0 && size.height > 0) t.aspect = float(size.width) / size.height;
    // The pixels go only after a successful upload and after the last use of sprite above.
    if (t.texture) pictures_.releasePixels(name);
    ++made_;
    // Map nodes do not move on a rehash, so the returned reference lasts until this name is
    // erased.
    return byName_.emplace(name, t).first->second;
}

void SpriteTextures::drop(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    byName_.erase(it);
}

void SpriteTextures::keepOnly(const std::unordered_set<std::string>& names) {
    for (auto it = byName_.begin(); it != byName_.end();) {
        if (names.contains(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = byName_.erase(it);
    }
}

SDL_Texture* SpriteTextures::dot() {
    if (!dot_) {
        SDL_Surface* s = softDot(kDotSide);
        dot_ = makeTexture(target_, s);
        SDL_FreeSurface(s);
    }
    return dot_;
}

}  // namespace pr
