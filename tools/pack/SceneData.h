#pragma once
#include <string>

namespace pack {

/// Copies project.json and every file under scenes/ and prefabs/ of
/// SOURCE_ASSETS into OUT_ASSETS, the JSON files written without the
/// indentation and spaces that make them readable (the game parses both
/// alike); a file that is not JSON is copied as it is, for the game to report.
bool copySceneData(const std::string& sourceAssets, const std::string& outAssets);

}  // namespace pack
