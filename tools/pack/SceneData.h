#pragma once
#include <string>

namespace pack {

/// Copies project.json and every file under scenes/ and prefabs/ of
/// SOURCE_ASSETS into OUT_ASSETS, the JSON files written compactly and
/// gzip-compressed under the same names (the game's file reader inflates
/// them); a file that is not JSON is copied as it is, for the game to report.
bool copySceneData(const std::string& sourceAssets, const std::string& outAssets);

/// Writes `text` to `file` as a gzip stream, compressed as far as zlib goes
/// and with no time stamp, so that the same text makes the same bytes.
bool writeGzip(const std::string& file, const std::string& text);

}  // namespace pack
