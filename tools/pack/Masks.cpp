#include "Masks.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/pictures/PictureMask.h"

using json = nlohmann::json;

namespace pack {
namespace {

using pr::PictureMask;

/// The cells of `s` drawn over columns x rows, row by row from the top: a
/// cell is opaque when any pixel drawn in it is. The surface may hold more or
/// fewer pixels than the picture has units (a larger scale, an emoji's
/// bitmap), so each pixel goes to the cell its top left corner falls in.
std::vector<bool> opaqueCells(const SDL_Surface* s, int columns, int rows) {
    std::vector<bool> cells(size_t(columns) * rows, false);
    for (int y = 0; y < s->h; ++y) {
        const auto* line = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        const size_t row = size_t(std::min(rows - 1, int(int64_t(y) * rows / s->h))) * columns;
        for (int x = 0; x < s->w; ++x)
            if (line[x * 4 + 3] >= PictureMask::kOpaqueAlpha)
                cells[row + std::min(columns - 1, int(int64_t(x) * columns / s->w))] = true;
    }
    return cells;
}

/// One row as its runs, see-through first (docs/assets.md).
void appendRuns(std::vector<bool>::const_iterator row, int columns, std::string& out) {
    bool kind = false;
    for (int at = 0; at < columns;) {
        int run = 0;
        while (at + run < columns && row[at + run] == kind) ++run;
        at += run;
        // A run longer than one digit holds is split by an empty run of the other kind.
        for (; run > PictureMask::kLongestRun; run -= PictureMask::kLongestRun)
            out += {PictureMask::kRunDigits[PictureMask::kLongestRun], PictureMask::kRunDigits[0]};
        out += PictureMask::kRunDigits[run];
        kind = !kind;
    }
}

}  // namespace

json alphaMask(const SDL_Surface* s, int width, int height) {
    if (!s || s->w <= 0 || s->h <= 0 || width <= 0 || height <= 0) return nullptr;
    if (width > PictureMask::kLargestPicture || height > PictureMask::kLargestPicture) return nullptr;
    const int columns = (width + PictureMask::kCell - 1) / PictureMask::kCell,
              rows = (height + PictureMask::kCell - 1) / PictureMask::kCell;
    const std::vector<bool> cells = opaqueCells(s, columns, rows);
    if (std::all_of(cells.begin(), cells.end(), [](bool c) { return c; })) return nullptr;
    std::string runs;
    for (int r = 0; r < rows; ++r) {
        auto row = cells.begin() + ptrdiff_t(r) * columns;
        if (r > 0 && std::equal(row, row + columns, row - columns))
            runs += PictureMask::kSameRow;
        else
            appendRuns(row, columns, runs);
    }
    return json::array({columns, rows, runs});
}

void collectShaped(const json& j, std::set<std::string>& names) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.starts_with("pictures/") || s.starts_with("emoji:")) names.insert(s);
        return;
    }
    if (!j.is_structured()) return;
    const json* components = j.is_object() && j.contains("components") ? &j["components"] : nullptr;
    if (components && components->is_array()) {
        auto isA = [](const json& c, const char* type) {
            return c.is_object() && c.contains("type") && c.at("type") == type;
        };
        const bool button = std::any_of(components->begin(), components->end(),
                                        [&](const json& c) { return isA(c, "Button"); });
        for (const json& c : *components) {
            const bool rectOnly = isA(c, "Image") &&
                                  (button || (c.contains("raycastTarget") && c.at("raycastTarget") == false));
            for (const auto& [field, value] : c.items())
                if (!(rectOnly && field == "sprite")) collectShaped(value, names);
        }
    }
    for (const auto& [key, value] : j.items())
        if (!(components && key == "components")) collectShaped(value, names);
}

}  // namespace pack
