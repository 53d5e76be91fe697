/*
 * Parses a scene, then walks its tree, parsing each prefab file it meets once and walking that in
 * turn. Failures are kept as null and not thrown, since the loader reads those files again and
 * reports the problem.
 */
#include "platform/scene/SceneFiles.h"

#include "platform/core/FileText.h"
#include "platform/scene/LoadContext.h"

namespace pr {
namespace {

using json = nlohmann::json;

std::shared_ptr<const json> parsed(const std::string& path) {
    try {
        return std::make_shared<const json>(readJsonFile(path, limits::kSceneFile, [](const std::string& p) { return LoadError(p); }));
    } catch (const LoadError&) {
        return nullptr;
    }
}

/// Every {"prefab": NAME} placed anywhere in `j`.
void placedPrefabs(const json& j, const std::function<std::string(const std::string&)>& resolve,
                   ParsedSceneFiles& files, int depth) {
    // Scalars hold no placements. The depth limit bounds the recursion, and prefabs placed deeper
    // are left for the loader to read.
    if (!j.is_structured() || depth > 1024) return;
    if (j.is_object()) {
        auto it = j.find("prefab");
        if (it != j.end() && it->is_string()) {
            const std::string path = resolve(it->get<std::string>());
            if (!path.empty() && !files.prefabs.count(path)) {
                auto body = parsed(path);
                // Stored before descending, null or not: a prefab that places itself is then found
                // in the map, which ends the recursion.
                files.prefabs[path] = body;
                if (body) placedPrefabs(*body, resolve, files, depth + 1);
            }
        }
    }
    for (const json& child : j) placedPrefabs(child, resolve, files, depth + 1);
}

}  // namespace

const json* ParsedSceneFiles::prefab(const std::string& path) const {
    auto it = prefabs.find(path);
    return it != prefabs.end() && it->second ? it->second.get() : nullptr;
}

ParsedSceneFiles parseSceneFiles(const std::string& path, const std::function<std::string(const std::string&)>& resolve) {
    ParsedSceneFiles files;
    files.path = path;
    files.scene = parsed(path);
    if (files.scene) placedPrefabs(*files.scene, resolve, files, 0);
    return files;
}

}  // namespace pr
