/*
 * Inflates a whole gzip stream held in memory, in pieces of up to 64 KiB, stopping once the output
 * passes the caller's limit.
 */
#include "platform/core/detail/Gunzip.h"

#include <zlib.h>

#include <algorithm>

namespace pr::detail {

bool isGzip(const std::string& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

GunzipResult gunzip(const std::string& bytes, size_t limit, std::string& out) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return GunzipResult::Damaged;  // 16: a gzip header
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    out.clear();
    char buffer[64 * 1024];
    int rc = Z_OK;
    // One byte past the limit is enough to know a stream is too large.
    while (rc == Z_OK && out.size() <= limit) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        // With a limit of 100000, the first round has room for 65536 bytes and the second for
        // 34465, so output stops at 100001.
        z.avail_out = static_cast<uInt>(std::min(sizeof buffer, limit + 1 - out.size()));
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, reinterpret_cast<char*>(z.next_out) - buffer);
    }
    inflateEnd(&z);
    // Tested before rc, since a stream can end exactly on the extra byte.
    if (out.size() > limit) return GunzipResult::TooLarge;
    // Input cut short makes inflate return Z_BUF_ERROR, so it counts as Damaged.
    return rc == Z_STREAM_END ? GunzipResult::Ok : GunzipResult::Damaged;
}

}  // namespace pr::detail
