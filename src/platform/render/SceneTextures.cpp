// The textures a scene needs, made when it is first drawn: the previous
// scene's pictures are freed then, except those both scenes show. Pictures
// of hidden objects are made when the object is first drawn.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/particles/ParticleSystem.h"
#include "platform/pictures/Sprites.h"
#include "platform/render/DrawParts.h"
#include "platform/render/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Image.h"

namespace pr {
namespace {

// Hidden objects (a closed panel) are left out: their pictures are made when
// they are first drawn, so a scene holds the textures of what it shows.
void collect(const GameObject& o, std::unordered_set<std::string>& names) {
    if (!o.activeSelf()) return;
    for (const auto& c : o.components()) {
        if (auto* image = componentCast<Image>(c.get()); image && !image->sprite.empty()) names.insert(image->sprite);
        else if (auto* ps = componentCast<ParticleSystem>(c.get()); ps && !ps->sprite.empty()) names.insert(ps->sprite);
    }
    for (const auto& child : o.children()) collect(*child, names);
}

/// Every picture name in a scene file, wherever it stands (images, particle
/// systems, prefab overrides) but under a hidden object: strings naming a
/// picture file or an emoji.
void collectNames(const nlohmann::json& j, std::vector<std::string>& names) {
    if (j.is_object()) {
        auto active = j.find("active");
        if (active != j.end() && *active == false && j.contains("name")) return;
    }
    if (j.is_string()) {
        const std::string& text = j.get_ref<const std::string&>();
        if (text.starts_with("pictures/") || text.starts_with("emoji:")) names.push_back(text);
    } else if (j.is_structured()) {
        for (const auto& child : j) collectNames(child, names);
    }
}

/// Gives the pixels freed after upload back to the system. They were decoded
/// on worker threads, in those threads' malloc arenas, which glibc does not
/// shrink by itself: without this a scene's decoded pictures stay resident
/// after their textures are made.
void returnFreedPixels() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

void prefetchSceneTextures(DrawState& s, const ParsedSceneFiles& files) {
    if (!files.scene) return;  // the scene loader reports a bad file when it is loaded
    std::vector<std::string> names, fetch;
    collectNames(*files.scene, names);
    for (const auto& [path, prefab] : files.prefabs)
        if (prefab) collectNames(*prefab, names);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names)
        if (!s.sprites.has(name)) fetch.push_back(name);
    s.ahead = prefetchSprites(fetch);
}

void makeTexturesAhead(DrawState& s) {
    auto ready = std::find_if(s.ahead.begin(), s.ahead.end(), spritePixelsReady);
    if (ready == s.ahead.end()) return;
    s.sprites.get(*ready);
    s.ahead.erase(ready);
    if (s.ahead.empty()) returnFreedPixels();
}

void prepareSceneTextures(DrawState& s, const SceneTree& tree) {
    s.ahead.clear();  // fetched for a scene that is not the one shown now
    std::unordered_set<std::string> names;
    for (const auto& root : tree.roots()) collect(*root, names);
    for (const auto& root : tree.keptRoots()) collect(*root, names);
    s.sprites.keepOnly(names);
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!s.sprites.has(name)) missing.push_back(name);
    preloadSprites(missing);
    for (const std::string& name : missing) s.sprites.get(name);
    if (!missing.empty()) returnFreedPixels();
}

}  // namespace pr
