#pragma once
#include <string>
#include <vector>

namespace pack {

/// Draws every picture the scenes and prefabs under `sourceAssets` name into
/// WebP files under `outAssets`/textures and writes their list
/// (textures/pictures.json). False (and a line on stderr) on failure.
bool preparePictures(const std::string& sourceAssets, const std::string& outAssets, const std::vector<float>& scales);

}  // namespace pack
