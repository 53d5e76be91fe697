// The textures a scene needs, made when it is first drawn: the previous
// scene's pictures are freed then, except those both scenes show. Pictures
// of hidden objects are made when the object is first drawn. A scene under a
// loading curtain has only the curtain's made then; the rest arrive behind it.
#include <algorithm>
#include <optional>
#include <nlohmann/json.hpp>
#include <unordered_set>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/pictures/PictureCache.h"
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/PicturesAhead.h"

namespace pr {
namespace {

// While a held button's scene decodes, uploads are the frame's only extra
// cost; a few a frame leave the switch little to upload.
constexpr int kSoonUploadsAFrame = 4;

// Behind a curtain: about a 1280x720 screen of pixels made into textures a
// frame (at least one picture), a few milliseconds of a software renderer.
constexpr long kArrivingPixelsAFrame = 1280L * 720;

// Hidden objects (a closed panel) are left out: their pictures are made when
// they are first drawn, so a scene holds the textures of what it shows.
void collect(const GameObject& o, std::unordered_set<std::string>& names) {
    forEachPictureOf(o, true, [&](const std::string& name) { names.insert(name); });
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

/// Prepared pictures by the pixels they are decoded at, largest first.
std::vector<std::string> largestFirst(DrawState& s, std::vector<std::string> names) {
    std::vector<std::pair<long, std::string>> sized;
    for (std::string& name : names) {
        std::optional<SpriteSize> size = s.pictures.preparedSize(name);
        sized.emplace_back(size ? -long(size->width) * size->height : 0L, std::move(name));
    }
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (auto& [area, name] : sized) out.push_back(std::move(name));
    return out;
}

}  // namespace

void prefetchSceneTextures(DrawState& s, const ParsedSceneFiles* files, bool soon) {
    std::vector<std::string> names;
    if (files && files->scene) {  // the scene loader reports a bad file when it is loaded
        collectNames(*files->scene, names);
        for (const auto& [path, prefab] : files->prefabs)
            if (prefab) collectNames(*prefab, names);
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }
    // What was read ahead for another scene goes: textures made ahead that
    // neither the shown scene nor this one shows (the play scenes' curtain
    // stays), and pixels not yet taken.
    std::vector<std::string> stay;
    for (const std::string& name : s.madeAhead) {
        if (std::binary_search(names.begin(), names.end(), name)) stay.push_back(name);
        else if (!s.shown.contains(name)) s.sprites.drop(name);
    }
    s.madeAhead = std::move(stay);
    s.pictures.dropPrefetched(s.ahead);
    s.ahead.clear();
    s.aheadDecoding = s.aheadSoon = false;
    if (names.empty()) return;
    // Largest first: each picture's pixels and its new texture briefly live
    // side by side, and that moment costs least before the small ones are in.
    std::vector<std::string> fetch;
    for (const std::string& name : names)
        if (!s.sprites.has(name) && s.pictures.preparedSize(name)) fetch.push_back(name);
    s.ahead = largestFirst(s, std::move(fetch));
    // Soon: the switch is a tap away, so every picture decodes at once and the
    // switch frame only uploads them (the pixels are taken there).
    s.aheadSoon = soon;
    if (soon) s.pictures.prefetch(s.ahead, true);
}

/// The texture of one picture of `s.ahead` whose pixels are ready.
void makeOneReady(DrawState& s, std::vector<std::string>::iterator ready) {
    s.sprites.get(*ready);
    s.madeAhead.push_back(*ready);
    s.ahead.erase(ready);
    s.aheadDecoding = false;
    if (s.ahead.empty()) returnFreedPixels();
}

void makeTexturesAhead(DrawState& s) {
    if (s.aheadSoon) {  // all decoding at once: upload what is through, a few a frame
        for (int i = 0; i < kSoonUploadsAFrame; ++i) {
            auto ready = std::find_if(s.ahead.begin(), s.ahead.end(),
                                      [&s](const std::string& name) { return s.pictures.pixelsReady(name); });
            if (ready == s.ahead.end()) return;
            makeOneReady(s, ready);
        }
        return;
    }
    while (!s.ahead.empty()) {
        const std::string& next = s.ahead.front();
        if (s.sprites.has(next)) {  // drawn meanwhile
            s.ahead.erase(s.ahead.begin());
            s.aheadDecoding = false;
            continue;
        }
        // One picture at a time: the next starts decoding once this one's
        // pixels are in its texture and gone.
        if (!s.aheadDecoding) {
            s.aheadDecoding = !s.pictures.prefetch({next}).empty();
            if (s.aheadDecoding) return;
        } else if (!s.pictures.pixelsReady(next)) {
            return;
        }
        makeOneReady(s, s.ahead.begin());
        return;
    }
}

void makeArrived(DrawState& s, bool covered) {
    long budget = covered ? kArrivingPixelsAFrame : -1;
    for (auto it = s.arriving.begin(); it != s.arriving.end() && budget != 0;) {
        if (!s.pictures.pixelsReady(*it)) {
            ++it;
            continue;
        }
        if (budget > 0) {
            std::optional<SpriteSize> size = s.pictures.preparedSize(*it);
            budget = std::max(0L, budget - (size ? long(size->width) * size->height : 0L));
        }
        s.sprites.get(*it);
        it = s.arriving.erase(it);
    }
    if (s.arriving.empty()) returnFreedPixels();
}

bool prepareSceneTextures(DrawState& s, const SceneTree& tree, bool keepPrevious, const GameObject* cover) {
    // Pixels decoded ahead stay for the preload below to take; those of
    // pictures this scene does not show go.
    s.madeAhead.clear();
    s.aheadDecoding = s.aheadSoon = false;
    s.arriving.clear();
    std::unordered_set<std::string> names;
    for (const auto& root : tree.roots()) collect(*root, names);
    for (const auto& root : tree.keptRoots()) collect(*root, names);
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!s.sprites.has(name)) missing.push_back(name);
    // A switch that must decode frees the previous scene's pictures first, so
    // they and the new ones are never in memory together with the decoders'.
    const bool kept = keepPrevious && missing.empty();
    if (kept) {
        std::unordered_set<std::string> both = names;
        both.insert(s.shown.begin(), s.shown.end());
        s.sprites.keepOnly(both);
    } else {
        s.sprites.keepOnly(names);
    }
    if (cover) {  // the curtain's own now, the rest behind it
        std::unordered_set<std::string> own;
        collect(*cover, own);
        std::vector<std::string> later;
        std::erase_if(missing, [&](const std::string& name) {
            // Only prepared pictures decode on workers; one drawn from its source is made now.
            if (own.contains(name) || !s.pictures.preparedSize(name)) return false;
            later.push_back(name);
            return true;
        });
        s.arriving.insert(later.begin(), later.end());
        // One after another on one worker, largest first: the switch frame
        // starts one thread, not one a strip, and the scene keeps the other
        // cores; the curtain's animation lasts longer than they take.
        s.pictures.prefetch(largestFirst(s, std::move(later)), false);
    }
    s.pictures.preload(missing);
    for (const std::string& name : missing) s.sprites.get(name);
    std::vector<std::string> unused;
    for (const std::string& name : s.ahead)
        if (!names.contains(name)) unused.push_back(name);
    s.pictures.dropPrefetched(unused);
    s.ahead.clear();
    if (!missing.empty() && s.arriving.empty()) returnFreedPixels();
    s.shown = std::move(names);
    return kept;
}

}  // namespace pr
