#include "platform/pictures/PictureMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace pr {
namespace {

int runOf(char c) {
    const char* at = c ? std::strchr(PictureMask::kRunDigits, c) : nullptr;
    return at ? int(at - PictureMask::kRunDigits) : -1;
}

}  // namespace

std::optional<PictureMask> PictureMask::parse(const nlohmann::json& j, SpriteSize size) {
    if (size.width <= 0 || size.height <= 0 || !j.is_array() || j.size() != 3 || !j[0].is_number_integer() ||
        !j[1].is_number_integer() || !j[2].is_string())
        return std::nullopt;
    PictureMask m;
    m.size_ = size;
    m.columns_ = j[0].get<int>();
    m.rows_ = j[1].get<int>();
    // The grid is the one the build lays over a picture of that size, and no
    // larger than the largest picture it draws: a list that is not the
    // build's cannot make the game hold more than that.
    auto cellsAcross = [](int units) { return (units + kCell - 1) / kCell; };
    if (size.width > kLargestPicture || size.height > kLargestPicture || m.columns_ != cellsAcross(size.width) ||
        m.rows_ != cellsAcross(size.height))
        return std::nullopt;
    const size_t cells = size_t(m.columns_) * m.rows_;
    m.bits_.assign((cells + 63) / 64, 0);
    // Each row is its runs of see-through and opaque cells, see-through first,
    // or kSameRow for a copy of the row above.
    size_t cell = 0;
    bool opaque = false;
    auto set = [&m](size_t i) { m.bits_[i / 64] |= uint64_t(1) << (i % 64); };
    for (char c : j[2].get_ref<const std::string&>()) {
        const size_t rowEnd = (cell / m.columns_ + 1) * size_t(m.columns_);
        if (cell == cells) return std::nullopt;
        if (c == kSameRow) {
            if (cell % m.columns_ != 0 || cell == 0 || opaque) return std::nullopt;
            for (size_t i = cell; i < rowEnd; ++i)
                if (m.bits_[(i - m.columns_) / 64] >> ((i - m.columns_) % 64) & 1) set(i);
            cell = rowEnd;
            continue;
        }
        const int run = runOf(c);
        if (run < 0 || cell + run > rowEnd) return std::nullopt;
        for (size_t i = cell; opaque && i < cell + run; ++i) set(i);
        cell += run;
        opaque = cell == rowEnd ? false : !opaque;  // the next row starts see-through
    }
    if (cell != cells) return std::nullopt;
    return m;
}

bool PictureMask::anyIn(float left, float top, float right, float bottom) const {
    if (!(right >= 0 && left <= 1 && bottom >= 0 && top <= 1)) return false;  // NaN too
    auto cell = [](float f, int n) { return std::clamp(int(std::floor(f * n)), 0, n - 1); };
    const int c0 = cell(left, columns_), c1 = cell(right, columns_), r0 = cell(top, rows_),
              r1 = cell(bottom, rows_);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (at(c, r)) return true;
    return false;
}

}  // namespace pr
