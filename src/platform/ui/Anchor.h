#pragma once
// Where a text sits in its rect, or where a layout group places its row:
// the nine points of a box, numbered row by row from the top left.
namespace pr {

namespace TextAnchor {
constexpr int UpperLeft = 0, UpperCenter = 1, UpperRight = 2;
constexpr int MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5;
constexpr int LowerLeft = 6, LowerCenter = 7, LowerRight = 8;
constexpr const char* choices = "0 upper left to 8 lower right, row by row";
}  // namespace TextAnchor

/// 0 for the left column, 0.5 for the centre, 1 for the right (out-of-range values count as centre).
inline float anchorColumn(int anchor) {
    if (anchor < 0 || anchor > 8) return 0.5f;
    return (anchor % 3) * 0.5f;
}

/// 0 for the bottom row, 0.5 for the middle, 1 for the top (out-of-range values count as middle).
inline float anchorRow(int anchor) {
    if (anchor < 0 || anchor > 8) return 0.5f;
    return 1.0f - (anchor / 3) * 0.5f;
}

}  // namespace pr
