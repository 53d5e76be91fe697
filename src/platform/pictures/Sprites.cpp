#include "platform/pictures/Sprites.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/pictures/Fonts.h"
#include "platform/pictures/Surfaces.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";
// SVGs are rasterised once, at the size they take on this window (one canvas
// unit is window height / 1080 pixels), so a 720p phone does not pay for a
// 4K picture and a tall tablet still gets crisp edges.
constexpr float kMinSvgScale = 0.5f, kMaxSvgScale = 2.0f;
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

float svgScale() {
    if (!Engine::exists()) return 1;
    float k = Engine::get().windowHeight() / Engine::get().project().referenceHeight;
    return std::clamp(std::ceil(k * 4) / 4, kMinSvgScale, kMaxSvgScale);
}

/// The width and height an SVG file declares on its root element, read without
/// rasterising it; {0, 0} when it declares none.
SpriteSize declaredSvgSize(const std::string& path) {
    std::ifstream in(path);
    std::string head(2048, '\0');
    in.read(head.data(), head.size());
    head.resize(in.gcount());
    size_t svg = head.find("<svg");
    if (svg == std::string::npos) return {};
    auto number = [&](const char* attr) {
        size_t at = head.find(attr, svg);
        if (at == std::string::npos) return 0;
        return std::atoi(head.c_str() + at + std::strlen(attr));
    };
    return {number(" width=\""), number(" height=\"")};
}

Loaded loadSvg(const std::string& path) {
    SpriteSize declared = declaredSvgSize(path);
    if (declared.width <= 0 || declared.height <= 0) {
        SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
        if (!s) return {nullptr, {}, IMG_GetError()};
        return {s, {s->w, s->h}, {}};
    }
    float k = svgScale();
    while (k > kMinSvgScale && std::max(declared.width, declared.height) * k > kMaxSvgSide) k -= 0.25f;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return {nullptr, {}, SDL_GetError()};
    SDL_Surface* s = toRgba32(IMG_LoadSizedSVG_RW(rw, int(declared.width * k + 0.5f), int(declared.height * k + 0.5f)));
    SDL_RWclose(rw);
    if (!s) return {nullptr, {}, IMG_GetError()};
    return {s, declared, {}};
}

Loaded loadFile(const std::string& path) {
    if (path.empty()) return {nullptr, {}, "not an asset name"};
    // The error line names the asset; the path it was last looked for under
    // (the first of several folders) would send the reader to the wrong place.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {nullptr, {}, "no such file in the assets"};
    startImages();
    if (isSvg(path)) return loadSvg(path);
    SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
    if (!s) return {nullptr, {}, IMG_GetError()};
    return {s, {s->w, s->h}, {}};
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
    if (!Engine::exists()) return name;
    return Engine::get().assets().resolve(name);
}

/// The cache lives as long as the process; its pictures are freed at exit.
struct FreeSprite {
    void operator()(Sprite* s) const {
        if (s) SDL_FreeSurface(s->surface);
        delete s;
    }
};

}  // namespace

const Sprite& loadSprite(const std::string& name) {
    static std::unordered_map<std::string, std::unique_ptr<Sprite, FreeSprite>> cache;
    bool emoji = name.starts_with(kEmojiPrefix);
    std::string key = cacheKey(name, emoji);
    auto it = cache.find(key.empty() ? name : key);
    if (it != cache.end()) return *it->second;

    Loaded l = emoji ? loadEmoji(name.substr(kEmojiPrefix.size())) : loadFile(key);
    std::unique_ptr<Sprite, FreeSprite> sprite(new Sprite);
    if (l.surface) {
        *sprite = {l.surface, l.size, true};
    } else {
        Log::error("Sprite \"" + name + "\" could not be loaded: " + l.reason);
        *sprite = {placeholder(), {}, false};
    }
    return *cache.emplace(key.empty() ? name : key, std::move(sprite)).first->second;
}

SpriteSize spriteSize(const std::string& name) { return loadSprite(name).size; }

}  // namespace pr
