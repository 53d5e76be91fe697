#include "platform/ui/PicturesAhead.h"

#include <string>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/pictures/Sprites.h"
#include "platform/scene/ClassCast.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace pr {
namespace {

// A picture loaded before has (or had) its texture: decoding it again would
// leave pixels nobody takes.
void add(const std::string& name, std::vector<std::string>& names) {
    if (!name.empty() && !spriteLoaded(name)) names.push_back(name);
}

void collect(const GameObject& o, std::vector<std::string>& names) {
    for (const auto& c : o.components()) {
        if (auto* image = componentCast<Image>(c.get())) add(image->sprite, names);
        else if (auto* ps = componentCast<ParticleSystem>(c.get())) add(ps->sprite, names);
    }
    for (const auto& child : o.children()) collect(*child, names);
}

}  // namespace

void prefetchPicturesOf(const GameObject& object) {
    std::vector<std::string> names;
    collect(object, names);
    prefetchSprites(names);
}

}  // namespace pr
