#include "platform/pictures/detail/SourcePictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/pictures/Fonts.h"
#include "platform/pictures/PictureScale.h"
#include "platform/pictures/Surfaces.h"

namespace pr {
namespace {

constexpr int kMaxSvgSide = 4096;

bool isSvg(const std::string& path) {
    return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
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

LoadedPicture loadSvg(const std::string& path, float k) {
    SpriteSize declared = declaredSvgSize(path);
    if (declared.width <= 0 || declared.height <= 0) {
        SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
        if (!s) return {nullptr, {}, IMG_GetError()};
        return {s, {s->w, s->h}, {}};
    }
    while (k > PictureScale::kSmallest && std::max(declared.width, declared.height) * k > kMaxSvgSide)
        k -= 0.25f;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return {nullptr, {}, SDL_GetError()};
    SDL_Surface* s =
        toRgba32(IMG_LoadSizedSVG_RW(rw, int(declared.width * k + 0.5f), int(declared.height * k + 0.5f)));
    SDL_RWclose(rw);
    if (!s) return {nullptr, {}, IMG_GetError()};
    return {s, declared, {}};
}

}  // namespace

LoadedPicture loadSourceFile(const std::string& path, float svgScale) {
    if (path.empty()) return {nullptr, {}, "not an asset name"};
    // The error line names the asset; the path it was last looked for under
    // (the first of several folders) would send the reader to the wrong place.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {nullptr, {}, "no such file in the assets"};
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    if (isSvg(path)) {
        // Said only once it is drawn: one that cannot be is the error log's alone.
        LoadedPicture svg = loadSvg(path, svgScale);
        if (svg.surface)
            Log::info("Picture " + path + " was not prepared at build time; it is drawn from its source");
        return svg;
    }
    SDL_Surface* s = toRgba32(IMG_Load(path.c_str()));
    if (!s) return {nullptr, {}, IMG_GetError()};
    return {s, {s->w, s->h}, {}};
}

LoadedPicture loadSourceEmoji(const std::string& text, Fonts& fonts) {
    if (text.empty()) return {nullptr, {}, "no emoji after \"emoji:\""};
    TTF_Font* font = fonts.emoji();
    if (!font) return {nullptr, {}, "no emoji font"};
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyph) return {nullptr, {}, TTF_GetError()};
    SDL_Surface* boxed = fitInBox(glyph, kEmojiBox, kEmojiBox);
    if (!boxed) return {nullptr, {}, SDL_GetError()};
    Log::info("Emoji " + text + " was not prepared at build time; it is drawn from the font");
    return {boxed, {kEmojiBox, kEmojiBox}, {}};
}

}  // namespace pr
