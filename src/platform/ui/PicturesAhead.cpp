/*
 * Walks an object's tree for the sprite names of its images and particle systems, and hands those
 * the picture cache has not loaded to its prefetch in one batch.
 */
#include "platform/ui/PicturesAhead.h"

#include <string>
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/pictures/PictureCache.h"
#include "platform/scene/ClassCast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Image.h"

namespace pr {

void forEachPictureOf(const GameObject& o, bool shownOnly, const std::function<void(const std::string&)>& take) {
    // Returning here drops the whole branch, so a child of a hidden object is passed over even
    // when its own flag is on.
    if (shownOnly && !o.activeSelf()) return;
    for (const auto& c : o.components()) {
        const std::string* name = nullptr;
        if (auto* image = componentCast<Image>(c.get())) name = &image->sprite;
        else if (auto* ps = componentCast<ParticleSystem>(c.get())) name = &ps->sprite;
        if (name && !name->empty()) take(*name);
    }
    for (const auto& child : o.children()) forEachPictureOf(*child, shownOnly, take);
}

void prefetchPicturesOf(const GameObject& object) {
    SceneTree* tree = object.tree();
    if (!tree) return;
    PictureCache& pictures = tree->services().get<PictureCache>();
    // A picture loaded before has (or had) its texture: decoding it again
    // would leave pixels nobody takes.
    std::vector<std::string> names;
    // Passes false so that hidden objects are walked too. A name used by several objects is added
    // once for each use.
    forEachPictureOf(object, false, [&](const std::string& name) {
        if (!pictures.loaded(name)) names.push_back(name);
    });
    pictures.prefetch(names);
}

}  // namespace pr
