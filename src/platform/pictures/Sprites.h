#pragma once
// Pictures by asset name, loaded once and kept for the life of the program.
//
// A name is either a file under the asset roots ("pictures/door.svg",
// "pictures/star.png") or an emoji ("emoji:💎") drawn from the colour emoji
// font. Everything here works on plain surfaces, so it needs no window.
#include <string>

struct SDL_Surface;

namespace pr {

struct SpriteSize {
    int width = 0, height = 0;
    bool operator==(const SpriteSize&) const = default;
};

/// A loaded picture. `surface` is RGBA32 and never null: a picture that cannot
/// be loaded is a magenta placeholder with `ok` false and a zero size.
/// `size` is the picture's own pixel size (an SVG's declared size, an emoji's
/// 256 px box); the surface may hold more pixels than that for crisp drawing.
struct Sprite {
    SDL_Surface* surface = nullptr;
    SpriteSize size;
    bool ok = false;
};

/// Pixel size of a sprite by asset name ("pictures/x.svg" via SDL_image, "emoji:<utf8>" via SDL_ttf + Noto
/// Color Emoji at its native 109 px strike, scaled to 256 px box); {0,0} + one error line when it cannot load.
SpriteSize spriteSize(const std::string& name);

/// The cached picture for `name`, loading it on first use. File names are
/// looked up through the running engine's asset roots. A picture that cannot
/// be loaded writes one error line the first time and gives the placeholder.
const Sprite& loadSprite(const std::string& name);

/// The side of the square box emoji are drawn into.
constexpr int kEmojiBox = 256;

}  // namespace pr
