#pragma once
#include <string>
#include <vector>

namespace pack {

/// Draws every picture the scenes and prefabs under `sourceAssets` name into
/// WebP files under `outAssets`/textures and writes their list
/// (textures/pictures.json). False (and a line on stderr) on failure.
bool preparePictures(const std::string& sourceAssets, const std::string& outAssets, const std::vector<float>& scales);

/// Draws the SVG picture `svg` into a square PNG icon of `side` pixels (the
/// web page's home-screen icons). False (and a line on stderr) on failure.
bool drawIcon(const std::string& svg, int side, const std::string& png);

}  // namespace pack
