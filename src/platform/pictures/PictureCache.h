#pragma once
// The decoded pictures of one engine, by asset name, loaded once: a
// picture's size is kept while the window shows it at that size, its pixels
// until a renderer has made its texture of them.
//
// Prepared pictures are kept by the file their pixels come from and the size
// they are decoded at, so windows wanting different scales never share one.
// When the window's scale changes, the pictures (and the decodings ahead)
// of sizes it no longer shows go; without that, every window size a player
// tried would stay in memory. Pictures drawn from their source are kept by
// file (emoji by name) and stay: each is drawn once, at the scale of its
// first use, and one that cannot load keeps its one error line.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureScale.h"
#include "platform/pictures/Prefetched.h"
#include "platform/pictures/PreparedList.h"
#include "platform/pictures/Sprites.h"

namespace pr {

class Assets;
class Fonts;
struct Project;
struct Viewport;

class PictureCache {
public:
    /// File names are looked up through `assets`; the scale follows `window`
    /// on the project's reference screen; emoji the build did not prepare are
    /// drawn with `fonts`; pictures are decoded ahead on `workers`. All of
    /// them must outlive the cache.
    PictureCache(const Assets& assets, const Project& project, const Viewport& window, Fonts& fonts,
                 Workers& workers);
    /// Waits for the decodings under way, then frees every picture.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    /// The picture for `name`, loading it on first use. A picture that cannot
    /// be loaded writes one error line the first time and gives the placeholder.
    const Sprite& load(const std::string& name);

    /// Pixel size of a picture (an SVG's declared size, an emoji's 256 px box),
    /// from the build's list when it was prepared; {0,0} + one error line when
    /// it cannot load.
    SpriteSize size(const std::string& name);

    /// The size a prepared picture is decoded at on this window (read from the
    /// build's list, no pixels decoded); none for a picture drawn from its source.
    std::optional<SpriteSize> preparedSize(const std::string& name);

    /// The alpha mask the build wrote for a prepared picture (read with the
    /// build's list, nothing decoded), or null: a picture opaque to its edges,
    /// or one drawn from its source.
    const PictureMask* mask(const std::string& name) { return list().mask(name); }

    /// Loads the prepared pictures among `names` that have no pixels in memory,
    /// decoding them side by side on worker threads: a scene's pictures arrive in
    /// the time of the largest instead of the sum of all.
    void preload(const std::vector<std::string>& names);

    /// Starts decoding the prepared pictures among `names` that have no pixels in
    /// memory on worker threads and returns at once; load and preload take the
    /// decoded pixels when they ask for them (waiting for what is not finished).
    /// A scene's pictures are fetched this way while the scene before it is
    /// shown, so the switch frame has nothing left to decode: one after another
    /// on one worker, or `sideBySide` (a switch is near) as fast as the decoders
    /// go. Gives the names whose decoding it started.
    std::vector<std::string> prefetch(const std::vector<std::string>& names, bool sideBySide = false);

    /// Gives up the prefetched pixels of `names` nobody took: freed as soon as
    /// their decoding is through, without waiting for it.
    void dropPrefetched(const std::vector<std::string>& names);

    /// True when load(name) would not wait: its pixels are in memory or a
    /// prefetch of them has finished.
    bool pixelsReady(const std::string& name);

    /// True once the picture was loaded (its pixels may since have gone into
    /// a texture and been freed, the window may since show another size).
    bool loaded(const std::string& name) const { return loadedNames_.contains(name); }

    /// Frees the pixels of a loaded picture (a renderer holds its texture); its
    /// size stays known and the next load reads the pixels again.
    void releasePixels(const std::string& name);

    /// How many decoded pictures hold pixels now, with those being decoded
    /// ahead and those given up but not yet through.
    size_t picturesInMemory() const;

private:
    /// Where a picture's pixels come from, and the key it is kept under.
    struct Source {
        std::string key;
        std::string file;  // a source file not prepared; empty for a name outside the assets
        std::optional<Prepared> prepared;
    };
    /// A kept picture; frees its pixels with it.
    struct Entry {
        Sprite sprite;
        std::string name;
        bool sized = false;  // prepared: kept for one decoded size
        ~Entry();
    };

    const PreparedList& list();
    Source sourceOf(const std::string& name);
    std::optional<Prepared> prepared(const std::string& name);
    LoadedPicture read(const std::string& name, const Source& source);
    const Sprite& store(const std::string& name, const std::string& key, bool sized, LoadedPicture l);
    bool hasPixels(const std::string& key) const;
    /// Stores the prefetched pixels kept under `key`; false when there are none.
    bool takePrefetched(const std::string& key);
    std::vector<std::string> startDecoding(const std::vector<std::string>& names, bool sideBySide);
    /// Drops what was decoded for another size when the window's scale changed.
    void followWindow();

    const Assets& assets_;
    const Project& project_;
    const Viewport& window_;
    Fonts& fonts_;
    PictureScale scale_;
    std::optional<PreparedList> list_;  // read on first use
    std::unordered_map<std::string, std::unique_ptr<Entry>> byKey_;
    std::unordered_set<std::string> loadedNames_;
    // The decodings wait for their workers before the decoders go.
    PictureDecoders decoders_;
    PrefetchedPictures prefetched_;
};

}  // namespace pr
