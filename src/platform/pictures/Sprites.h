#pragma once
// Pictures by asset name, loaded once; their size is kept for the life of the
// program, their pixels until a renderer has made its texture of them.
//
// A name is either a file under the asset roots ("pictures/door.svg",
// "pictures/star.png") or an emoji ("emoji:💎"). SVGs and emoji that a scene
// names are prepared by the build as WebP textures (textures/pictures.json);
// only a picture the build did not see is drawn from its SVG or the colour
// emoji font at run time. Everything here works on plain surfaces, so it
// needs no window.
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace pr {

struct SpriteSize {
    int width = 0, height = 0;
    bool operator==(const SpriteSize&) const = default;
};

/// A loaded picture. `surface` is RGBA32 and never null when loadSprite hands
/// it out (releaseSpritePixels empties it until then): a picture that cannot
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

/// Pixel size of a sprite by asset name (an SVG's declared size, an emoji's 256 px box), from the
/// build's list when it was prepared; {0,0} + one error line when it cannot load.
SpriteSize spriteSize(const std::string& name);

/// The picture's own size when the build prepared it (read from the build's
/// list, no pixels decoded); none for a picture drawn from its source.
std::optional<SpriteSize> preparedSpriteSize(const std::string& name);

/// The cached picture for `name`, loading it on first use. File names are
/// looked up through the running engine's asset roots. A picture that cannot
/// be loaded writes one error line the first time and gives the placeholder.
const Sprite& loadSprite(const std::string& name);

/// Loads the prepared pictures among `names` that have no pixels in memory,
/// decoding them side by side on worker threads: a scene's pictures arrive in
/// the time of the largest instead of the sum of all.
void preloadSprites(const std::vector<std::string>& names);

/// Starts decoding the prepared pictures among `names` that have no pixels in
/// memory on worker threads and returns at once; loadSprite and
/// preloadSprites take the decoded pixels when they ask for them (waiting for
/// what is not finished). A scene's pictures are fetched this way while the
/// scene before it is shown, so the switch frame has nothing left to decode:
/// one after another on one worker, or `sideBySide` (a switch is near) as
/// fast as the decoders go. Gives the names whose decoding it started.
std::vector<std::string> prefetchSprites(const std::vector<std::string>& names, bool sideBySide = false);

/// Gives up the prefetched pixels of `names` nobody took: freed as soon as
/// their decoding is through, without waiting for it.
void dropPrefetchedSprites(const std::vector<std::string>& names);

/// True when loadSprite(name) would not wait: its pixels are in memory or a
/// prefetch of them has finished.
bool spritePixelsReady(const std::string& name);

/// True once loadSprite has handed the picture out (its pixels may since have
/// gone into a texture and been freed).
bool spriteLoaded(const std::string& name);

/// Frees the pixels of a loaded picture (a renderer holds its texture); its
/// size stays known and the next loadSprite reads the pixels again.
void releaseSpritePixels(const std::string& name);

/// The side of the square box emoji are drawn into.
constexpr int kEmojiBox = 256;

}  // namespace pr
