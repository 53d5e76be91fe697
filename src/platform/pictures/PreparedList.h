#pragma once
// The build's list of prepared pictures (textures/pictures.json under an
// asset root). The build draws every SVG and emoji a scene names into WebP
// textures, the SVGs near-lossless at a few scales, the emoji lossless at the
// font's size, so a scene switch decodes small images and nothing else.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pictures/PictureMask.h"
#include "platform/pictures/Sprites.h"

namespace pr {

struct PictureScale;

/// A prepared picture: its strips for this window (top to bottom; a tall
/// picture is cut into strips so that they decode side by side), the
/// picture's own size, and the pixel size to decode it at when the window
/// shows it smaller than the strips hold it ({0,0}: as the strips are).
struct Prepared {
    std::vector<std::string> strips;
    SpriteSize size;
    SpriteSize pixels;
};

class PreparedList {
public:
    /// Where the list lies under an asset root.
    static constexpr const char* kFile = "textures/pictures.json";

    /// The list at `path`; an empty list when there is none there, or (with
    /// one error line) when the file is too large or not such a list.
    static PreparedList read(const std::string& path);

    /// The strips of `name` (a file name or "emoji:...") for a window of
    /// `scale`, or none when the build did not prepare it.
    std::optional<Prepared> find(const std::string& name, const PictureScale& scale) const;

    /// The alpha mask of `name`, or null when the build wrote none (a picture
    /// opaque to its edges, or one it did not prepare).
    const PictureMask* mask(const std::string& name) const {
        auto it = masks_.find(name);
        return it == masks_.end() ? nullptr : &it->second;
    }

private:
    std::filesystem::path root_;
    std::vector<float> scales_;
    nlohmann::json pictures_;
    // Read with the list, so that a press finds them at once.
    std::unordered_map<std::string, PictureMask> masks_;
};

}  // namespace pr
