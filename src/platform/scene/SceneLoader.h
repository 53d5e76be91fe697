#pragma once
// Reads a scene file into a detached tree of objects and components.
//
// An unknown key, class or field, a value of the wrong type and a reference
// to an object that does not exist are load errors naming the file, the JSON
// location and the problem; nothing of a scene that failed reaches the tree.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace pr {

class GameObject;
class Assets;
struct Project;
struct Registry;
struct ParsedSceneFiles;
class ClipCache;

struct LoadedScene {
    std::string name;
    std::vector<std::shared_ptr<GameObject>> roots;
};

class SceneLoader {
public:
    /// `clips` is where the scenes' clip fields get their sounds (LoadContext::clips).
    SceneLoader(const Project& project, const Assets& assets, const Registry& registry, ClipCache* clips)
        : project_(project), assets_(assets), registry_(registry), clips_(clips) {}

    LoadedScene loadFile(const std::string& path) const;
    /// `file` names the source in error messages. Prefabs found in `parsed`
    /// are built from their parsed trees instead of being read again.
    LoadedScene loadJson(const nlohmann::json& scene, const std::string& file,
                         const ParsedSceneFiles* parsed = nullptr) const;

private:
    const Project& project_;
    const Assets& assets_;
    const Registry& registry_;
    ClipCache* clips_;
};

}  // namespace pr
