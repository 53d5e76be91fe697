#pragma once
// Pictures the build did not prepare (an asset folder given at run time),
// drawn from their source here: an SVG at the scale the window wants, a PNG
// or JPEG as it is, an emoji from the colour emoji font. Each one drawn says
// so on the ordinary log; one that cannot be drawn is the caller's to report.
#include <string>

#include "platform/pictures/Sprites.h"

namespace pr {

class Fonts;

/// The picture in the file at `path` (empty: a name outside the assets), an
/// SVG drawn at `svgScale` times its declared size (smaller for one that
/// would pass the largest side drawn).
LoadedPicture loadSourceFile(const std::string& path, float svgScale);

/// The emoji `text` from the font, fitted into the kEmojiBox square.
LoadedPicture loadSourceEmoji(const std::string& text, Fonts& fonts);

}  // namespace pr
