#pragma once
// A prepared picture's coarse alpha mask: which cells of a grid laid over the
// picture hold a pixel that is not see-through. The build writes it into the
// list of prepared pictures (tools/pack/Masks.cpp; docs/assets.md has the
// format), so telling a press on a picture's shape from one on its empty
// corners is a lookup: nothing is decoded for it.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "platform/pictures/Sprites.h"

namespace pr {

class PictureMask {
public:
    /// The side of a cell in the picture's own units (a 256-unit emoji box is 32 x 32 cells).
    static constexpr int kCell = 8;
    /// The alpha (of 255) from which a pixel counts as drawn: the faint fringe
    /// of an anti-aliased edge or a soft shadow does not.
    static constexpr int kOpaqueAlpha = 32;
    /// The largest side of a picture with a mask, in its units.
    static constexpr int kLargestPicture = 8192;
    /// The written form's digits: a run of n cells is kRunDigits[n].
    static constexpr char kRunDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int kLongestRun = sizeof kRunDigits - 2;
    /// Written for a row the same as the one above it.
    static constexpr char kSameRow = '=';

    /// The build's form, [columns, rows, runs], of a picture of `size` units;
    /// none when `j` is not one.
    static std::optional<PictureMask> parse(const nlohmann::json& j, SpriteSize size);

    /// Whether a cell that the box touches is opaque. The box is in fractions
    /// of the picture's width and height from its top left; what lies outside
    /// the picture is see-through.
    bool anyIn(float left, float top, float right, float bottom) const;

    /// The picture's own width over its height, as it is drawn (an emoji's box is square).
    float aspect() const { return float(size_.width) / float(size_.height); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    bool at(int column, int row) const {
        size_t i = size_t(row) * columns_ + column;
        return bits_[i / 64] >> (i % 64) & 1;
    }
    SpriteSize size_;
    int columns_ = 0, rows_ = 0;
    std::vector<uint64_t> bits_;  // a bit a cell, row by row from the top, each from the left
};

}  // namespace pr
