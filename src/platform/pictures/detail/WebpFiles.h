#pragma once
// WebP files decoded straight to a given pixel size: a picture shown smaller
// than it was prepared is shrunk while it is decoded, so the full-size pixels
// never exist in memory (nor in the texture made of them).
#include <string>

namespace pr {

struct WebpSize {
    int width = 0, height = 0;
};

/// The pixel size a WebP file holds, read from its header; {0,0} when it is
/// not a readable WebP file.
WebpSize webpSize(const std::string& file);

/// `file` decoded straight into width x height RGBA32 pixels that the caller
/// holds (rows `stride` bytes apart, alpha unpremultiplied): a strip into its rows of the picture it
/// belongs to. Shrunk or stretched while decoding when the size is not the
/// file's own. False when it cannot be decoded.
bool decodeWebpInto(const std::string& file, int width, int height, unsigned char* pixels, int stride);

}  // namespace pr
