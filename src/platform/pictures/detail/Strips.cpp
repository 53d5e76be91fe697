/*
 * Builds one picture out of WebP strips stacked from top to bottom. The strips' headers are read
 * first and the picture's rows shared out among them, then one surface is made for the whole and
 * each strip is decoded into its own rows. The surface belongs to these steps until the last one
 * either passes it to the caller or frees it.
 */
#include "platform/pictures/detail/Strips.h"

#include <SDL.h>

#include <cmath>

#include "platform/pictures/detail/WebpFiles.h"

namespace pr {

std::optional<StripLayout> layoutOf(const Prepared& p) {
    std::vector<WebpSize> coded;
    long total = 0;
    for (const std::string& file : p.strips) {
        coded.push_back(webpSize(file));
        if (coded.back().height <= 0 || coded.back().width != coded.front().width) return std::nullopt;
        total += coded.back().height;
    }
    const bool shrunk = p.pixels.width > 0;
    StripLayout layout{shrunk ? p.pixels : SpriteSize{coded.front().width, int(total)}, {}};
    long above = 0;
    for (size_t i = 0; i < coded.size(); ++i) {
        // Both edges are rounded from the running total, so one strip's bottom is the next one's
        // top and no row is lost or shared. Three strips of 100 rows shrunk to 100 get the edges
        // 0, 33, 67 and 100, so heights of 33, 34 and 33.
        long top = std::lround(double(above) * layout.pixels.height / total);
        above += coded[i].height;
        long bottom = std::lround(double(above) * layout.pixels.height / total);
        layout.strips.push_back({p.strips[i], int(top), {layout.pixels.width, int(bottom - top)}});
    }
    return layout;
}

SDL_Surface* pictureFor(const std::optional<StripLayout>& layout) {
    if (!layout || layout->pixels.width <= 0 || layout->pixels.height <= 0) return nullptr;
    return SDL_CreateRGBSurfaceWithFormat(0, layout->pixels.width, layout->pixels.height, 32,
                                          SDL_PIXELFORMAT_RGBA32);
}

bool decodeStrip(const Strip& strip, SDL_Surface* picture) {
    if (strip.pixels.height <= 0) return true;
    auto* rows = static_cast<unsigned char*>(picture->pixels) + size_t(strip.top) * picture->pitch;
    return decodeWebpInto(strip.file, strip.pixels.width, strip.pixels.height, rows, picture->pitch);
}

LoadedPicture finished(SDL_Surface* picture, bool whole, SpriteSize size) {
    if (picture && whole) return {picture, size, {}};
    if (picture) SDL_FreeSurface(picture);
    return {nullptr, {}, "its prepared texture is missing or damaged"};
}

LoadedPicture decodeHere(const Prepared& p) {
    std::optional<StripLayout> layout = layoutOf(p);
    SDL_Surface* picture = pictureFor(layout);
    bool whole = picture != nullptr;
    // Without a layout there is no picture either, so `whole` also keeps an empty `layout` from
    // being read; the first strip that fails ends the loop.
    for (size_t i = 0; whole && i < layout->strips.size(); ++i)
        whole = decodeStrip(layout->strips[i], picture);
    return finished(picture, whole, p.size);
}

}  // namespace pr
