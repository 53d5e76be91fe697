/*
 * Loads WebP files with a stream and hands them to libwebp, either for the pixel size alone or for
 * a full decode. The size query needs just the start of the file, while the decode takes all of it
 * and has the decoder write into a new SDL surface at the requested size. A failure comes back as
 * a zero size or a null surface, and nothing is logged.
 */
#include "platform/pictures/WebpFiles.h"

#include <SDL.h>
#include <webp/decode.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace pr {
namespace {

std::vector<uint8_t> readFile(const std::string& file, size_t most = SIZE_MAX) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in) return bytes;
    if (most == SIZE_MAX) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bytes.resize(most);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(most));
    // A file shorter than `most` puts the stream in a failed state, yet gcount still tells what
    // arrived: a 40-byte file gives 40 bytes, not 64.
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

}  // namespace

WebpSize webpSize(const std::string& file) {
    // The header, with the extended format's chunks before the size, fits in this.
    std::vector<uint8_t> head = readFile(file, 64);
    int w = 0, h = 0;
    if (head.empty() || !WebPGetInfo(head.data(), head.size(), &w, &h)) return {};
    return {w, h};
}

SDL_Surface* decodeWebpScaled(const std::string& file, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> bytes = readFile(file);
    WebPDecoderConfig config;
    if (bytes.empty() || !WebPInitDecoderConfig(&config)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    config.options.use_scaling = 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
    // Straight into the surface's rows: no second copy of the picture.
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = static_cast<uint8_t*>(s->pixels);
    config.output.u.RGBA.stride = s->pitch;
    // Rows may be padded, so the size counts whole pitches rather than width * 4.
    config.output.u.RGBA.size = size_t(s->pitch) * height;
    bool ok = WebPDecode(bytes.data(), bytes.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    if (!ok) SDL_FreeSurface(s), s = nullptr;
    return s;
}

}  // namespace pr
