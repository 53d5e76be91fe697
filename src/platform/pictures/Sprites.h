#pragma once
// A picture by asset name, as the picture cache (PictureCache.h) hands it out.
//
// A name is either a file under the asset roots ("pictures/door.svg",
// "pictures/star.png") or an emoji ("emoji:💎"). SVGs and emoji that a scene
// names are prepared by the build as WebP textures (textures/pictures.json);
// only a picture the build did not see is drawn from its SVG or the colour
// emoji font at run time. Everything here works on plain surfaces, so it
// needs no window.
#include <string>

struct SDL_Surface;

namespace pr {

struct SpriteSize {
    int width = 0, height = 0;
    bool operator==(const SpriteSize&) const = default;
};

/// A loaded picture. `surface` is RGBA32 and never null when the cache hands
/// it out (releasing its pixels empties it until then): a picture that cannot
/// be loaded is a magenta placeholder with `ok` false and a zero size.
/// `size` is the picture's own pixel size (an SVG's declared size, an emoji's
/// 256 px box); the surface may hold more pixels than that for crisp drawing,
/// or fewer where the source has no more (a prepared emoji is the font's own
/// bitmap, about 136 px).
struct Sprite {
    SDL_Surface* surface = nullptr;
    SpriteSize size;
    bool ok = false;
};

/// A picture just read or decoded: its pixels (owned by whoever holds this)
/// and its own size, or null pixels and why there are none.
struct LoadedPicture {
    SDL_Surface* surface = nullptr;
    SpriteSize size;
    std::string reason;
};

/// The side of the square box emoji are drawn into.
constexpr int kEmojiBox = 256;

}  // namespace pr
