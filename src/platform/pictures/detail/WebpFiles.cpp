/*
 * Reads WebP sizes and decodes WebP files into pixel memory that the caller owns. The decode loads
 * the file under a size limit, reads its features and then writes straight into the given rows. A
 * failed decode may leave some of those rows already written, so the pixels count only when it
 * returns true.
 */
#include "platform/pictures/detail/WebpFiles.h"

#include <webp/decode.h>

#include <fstream>
#include <vector>

#include "platform/core/FileText.h"

namespace pr {
namespace {

std::vector<uint8_t> readFile(const std::string& file, size_t most) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in) return bytes;
    bytes.resize(most);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(most));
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

bool decodeWebpInto(const std::string& file, int width, int height, unsigned char* pixels, int stride) {
    // A pixel takes 4 bytes, so rows of 100 pixels need a stride of at least 400.
    if (width <= 0 || height <= 0 || !pixels || stride < width * 4) return false;
    FileText read = readFileText(file, limits::kPictureFile);
    const auto* data = reinterpret_cast<const uint8_t*>(read.text.data());
    const size_t size = read.text.size();
    WebPDecoderConfig config;
    if (read.status != FileText::Status::Ok || size == 0 || !WebPInitDecoderConfig(&config)) return false;
    if (WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK) return false;
    // The features just read give the file's own size; the scaler is turned on only when the
    // wanted size differs from it.
    if (config.input.width != width || config.input.height != height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = width;
        config.options.scaled_height = height;
    }
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = pixels;
    config.output.u.RGBA.stride = stride;
    // The last row is counted without padding, so the decoder is told of no bytes past its pixels:
    // 10 x 3 pixels at a stride of 64 make 64 * 2 + 40 = 168.
    config.output.u.RGBA.size = size_t(stride) * (height - 1) + size_t(width) * 4;
    bool ok = WebPDecode(data, size, &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return ok;
}

}  // namespace pr
