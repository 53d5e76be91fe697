#pragma once
// The build writes the scene data and the picture list gzip-compressed (a
// tenth of the bytes of the compact JSON), and the game reads them back here.
#include <cstddef>
#include <string>

namespace pr::detail {

/// True when `bytes` begin as a gzip stream does (no JSON, WebP or script does).
bool isGzip(const std::string& bytes);

enum class GunzipResult { Ok, TooLarge, Damaged };

/// Inflates the gzip stream `bytes` into `out`, at most `limit` bytes of it:
/// a stream that would give more is TooLarge, one that does not inflate to
/// its end Damaged.
GunzipResult gunzip(const std::string& bytes, size_t limit, std::string& out);

}  // namespace pr::detail
