#pragma once
// WebP files decoded straight to a given pixel size: a picture shown smaller
// than it was prepared is shrunk while it is decoded, so the full-size pixels
// never exist in memory (nor in the texture made of them).
#include <string>

struct SDL_Surface;

namespace pr {

struct WebpSize {
    int width = 0, height = 0;
};

/// The pixel size a WebP file holds, read from its header; {0,0} when it is
/// not a readable WebP file.
WebpSize webpSize(const std::string& file);

/// `file` decoded into a width x height RGBA32 surface (alpha kept
/// unpremultiplied, as the image loader gives it); null when it cannot be.
SDL_Surface* decodeWebpScaled(const std::string& file, int width, int height);

}  // namespace pr
