#pragma once
// A scene file and the prefab files it places, read and parsed in one go, so
// that a worker thread can do it while the scene before is shown and the
// switch only builds objects from the parsed trees.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace pr {

struct ParsedSceneFiles {
    std::string path;  ///< the scene file, resolved
    /// Null when the file could not be read or parsed: the loader then reads
    /// it again itself and reports the problem in its usual words.
    std::shared_ptr<const nlohmann::json> scene;
    /// By resolved path; a prefab that could not be read is left out likewise.
    std::map<std::string, std::shared_ptr<const nlohmann::json>> prefabs;

    /// The parsed prefab at `path`, or null.
    const nlohmann::json* prefab(const std::string& path) const;
};

/// Reads the scene file at `path` and, through `resolve` (asset name to
/// path), every prefab it or its prefabs place. Touches nothing but the
/// files, so it may run on any thread.
ParsedSceneFiles parseSceneFiles(const std::string& path, const std::function<std::string(const std::string&)>& resolve);

}  // namespace pr
