/*
 * Loads a sprite by name, either from an image file or from an emoji glyph, and caches the result
 * for the life of the program. loadSprite picks the cache key and the loader; both loaders hand
 * back a Loaded, whose surface is null and whose reason is filled on failure. A failure becomes a
 * magenta placeholder, so callers get a sprite either way.
 */
#include "platform/render/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Fonts.h"
#include "platform/render/Surfaces.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";
// SVGs are rasterised at twice their declared size so that they stay crisp on
// tall screens, where one canvas unit is more than one pixel.
constexpr int kSvgOversample = 2;
// With an oversampling of 2, an SVG whose longer side is 2048 is still doubled to 4096, while one
// of 2049 stays at its declared size.
constexpr int kMaxSvgSide = 4096;

struct Loaded {
    SDL_Surface* surface = nullptr;
    SpriteSize size;
    std::string reason;
};

bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

void startImages() {
    static bool started = false;
    if (!started) IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), started = true;
}

SDL_Surface* loadSvgOversampled(const std::string& path, SpriteSize declared) {
    int k = kSvgOversample;
    while (k > 1 && std::max(declared.width, declared.height) * k > kMaxSvgSide) --k;
    // Null means there is no larger version, and loadFile then keeps the surface it already has.
    if (k == 1) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* big = IMG_LoadSizedSVG_RW(rw, declared.width * k, declared.height * k);
    SDL_RWclose(rw);
    return toRgba32(big);
}

Loaded loadFile(const std::string& path) {
    if (path.empty()) return {nullptr, {}, "not an asset name"};
    startImages();
    SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
    if (!s) return {nullptr, {}, IMG_GetError()};
    // Taken before the surface may be swapped for the larger one: a 100 by 50 SVG gets a 200 by
    // 100 surface but still reports 100 by 50.
    SpriteSize size{s->w, s->h};
    if (isSvg(path)) {
        if (SDL_Surface* big = loadSvgOversampled(path, size)) SDL_FreeSurface(s), s = big;
    }
    return {s, size, {}};
}

Loaded loadEmoji(const std::string& text) {
    if (text.empty()) return {nullptr, {}, "no emoji after \"emoji:\""};
    TTF_Font* font = emojiFont();
    if (!font) return {nullptr, {}, "no emoji font"};
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) return {nullptr, {}, TTF_GetError()};
    SDL_Surface* boxed = fitInBox(glyph, kEmojiBox, kEmojiBox);
    if (!boxed) return {nullptr, {}, SDL_GetError()};
    return {boxed, {kEmojiBox, kEmojiBox}, {}};
}

SDL_Surface* placeholder() { return solidSurface(64, 64, 255, 0, 255, 255); }

// Files are cached by their resolved path, so two engines on different asset
// folders never share a picture; emoji by their name.
std::string cacheKey(const std::string& name, bool emoji) {
    if (emoji) return name;
    // Without an engine there are no asset roots to search, so the name itself serves as the path.
    if (!Engine::exists()) return name;
    return Engine::get().assets().resolve(name);
}

}  // namespace

const Sprite& loadSprite(const std::string& name) {
    static std::unordered_map<std::string, std::unique_ptr<Sprite>> cache;
    bool emoji = name.starts_with(kEmojiPrefix);
    std::string key = cacheKey(name, emoji);
    // A refused name resolves to an empty key; caching it under the name keeps such names apart,
    // while loadFile still sees the empty key and reports it.
    auto it = cache.find(key.empty() ? name : key);
    if (it != cache.end()) return *it->second;

    Loaded l = emoji ? loadEmoji(name.substr(kEmojiPrefix.size())) : loadFile(key);
    auto sprite = std::make_unique<Sprite>();
    if (l.surface) {
        *sprite = {l.surface, l.size, true};
    } else {
        Log::error("Sprite \"" + name + "\" could not be loaded: " + l.reason);
        *sprite = {placeholder(), {}, false};
    }
    // Failures are cached as well, so a key is loaded and its error logged once. The unique_ptr
    // keeps each Sprite at a fixed address as the map grows.
    return *cache.emplace(key.empty() ? name : key, std::move(sprite)).first->second;
}

SpriteSize spriteSize(const std::string& name) { return loadSprite(name).size; }

}  // namespace pr
