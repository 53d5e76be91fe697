// The textures a scene needs, made when it is first drawn: the previous
// scene's pictures are freed then, except those both scenes show.
#include <unordered_set>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/pictures/Sprites.h"
#include "platform/render/DrawParts.h"
#include "platform/render/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Image.h"

namespace pr {
namespace {

void collect(const GameObject& o, std::unordered_set<std::string>& names) {
    for (const auto& c : o.components()) {
        if (auto* image = componentCast<Image>(c.get()); image && !image->sprite.empty()) names.insert(image->sprite);
        else if (auto* ps = componentCast<ParticleSystem>(c.get()); ps && !ps->sprite.empty()) names.insert(ps->sprite);
    }
    for (const auto& child : o.children()) collect(*child, names);
}

}  // namespace

void prepareSceneTextures(DrawState& s, const SceneTree& tree) {
    std::unordered_set<std::string> names;
    for (const auto& root : tree.roots()) collect(*root, names);
    for (const auto& root : tree.keptRoots()) collect(*root, names);
    s.sprites.keepOnly(names);
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!s.sprites.has(name)) missing.push_back(name);
    preloadSprites(missing);
    for (const std::string& name : missing) s.sprites.get(name);
}

}  // namespace pr
