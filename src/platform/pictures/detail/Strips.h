#pragma once
// A prepared picture decoded from its strips, each straight into its rows of
// the picture: as prepared, each strip keeps its own size; shrunk, each takes
// the rows of the picture's height that fall to it, so the strips stack into
// exactly the picture's pixel size. Touches nothing but the files and the
// surfaces it makes, so it runs on any thread.
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures/PreparedList.h"
#include "platform/pictures/Sprites.h"

struct SDL_Surface;

namespace pr {

/// One strip to decode: its file, the first row of the picture it fills and
/// the size it is decoded at.
struct Strip {
    std::string file;
    int top = 0;
    SpriteSize pixels;
};

/// A prepared picture's pixel size and its strips' places in it.
struct StripLayout {
    SpriteSize pixels;
    std::vector<Strip> strips;
};

/// Where the strips of `p` go; empty when a strip's header cannot be read or
/// the strips do not share a width (a damaged build).
std::optional<StripLayout> layoutOf(const Prepared& p);

/// The surface a picture's strips decode into; null when it cannot be made.
SDL_Surface* pictureFor(const std::optional<StripLayout>& layout);

/// Decodes one strip into its rows of `picture`; a strip shrunk to no rows
/// has nothing to decode.
bool decodeStrip(const Strip& strip, SDL_Surface* picture);

/// The decoded picture of size `size`, or why there is none (its surface freed).
LoadedPicture finished(SDL_Surface* picture, bool whole, SpriteSize size);

/// The strips of `p` decoded one after another on this thread.
LoadedPicture decodeHere(const Prepared& p);

}  // namespace pr
