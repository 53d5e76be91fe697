/*
 * Turns a picture name into a key and keeps one entry per key, whose pixels may come and go while
 * its size stays. load looks for pixels in memory, then for a decoding started ahead, and
 * otherwise reads the picture itself; store puts the result, good or failed, into byKey_. Keys
 * depend on scale_, so the public calls that compute one run followWindow first.
 */
#include "platform/pictures/PictureCache.h"

#include <SDL.h>

#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/core/Log.h"
#include "platform/pictures/Surfaces.h"
#include "platform/pictures/detail/SourcePictures.h"
#include "platform/pictures/detail/Strips.h"
#include "platform/scene/Assets.h"

namespace pr {
namespace {

constexpr std::string_view kEmojiPrefix = "emoji:";

bool isEmoji(const std::string& name) {
    return name.starts_with(kEmojiPrefix);
}

SDL_Surface* placeholder() {
    return solidSurface(64, 64, 255, 0, 255, 255);
}

}  // namespace

PictureCache::Entry::~Entry() {
    if (sprite.surface) SDL_FreeSurface(sprite.surface);
}

PictureCache::PictureCache(const Assets& assets, const Project& project, const Viewport& window, Fonts& fonts,
                           Workers& workers)
    : assets_(assets),
      project_(project),
      window_(window),
      fonts_(fonts),
      scale_(PictureScale::of(window, project)),
      decoders_(workers) {}

PictureCache::~PictureCache() = default;

const PreparedList& PictureCache::list() {
    if (!list_) list_ = PreparedList::read(assets_.resolve(PreparedList::kFile));
    return *list_;
}

std::optional<Prepared> PictureCache::prepared(const std::string& name) {
    return list().find(name, scale_);
}

// Files are kept by the file their pixels come from, so windows wanting
// different scales never share a picture; emoji that were not prepared by
// their name.
PictureCache::Source PictureCache::sourceOf(const std::string& name) {
    // A first strip "a.bin" with pixels 128x64 gives the key "a.bin@128x64"; with a pixels width
    // of 0 the file name alone is the key.
    if (auto p = prepared(name)) {
        std::string key = p->strips.front();
        if (p->pixels.width > 0)
            key += "@" + std::to_string(p->pixels.width) + "x" + std::to_string(p->pixels.height);
        return {key, p->strips.front(), p};
    }
    if (isEmoji(name)) return {name, {}, std::nullopt};
    // A name that does not resolve is kept under itself, so unrelated failures do not share an
    // empty key.
    std::string path = assets_.resolve(name);
    return {path.empty() ? name : path, path, std::nullopt};
}

LoadedPicture PictureCache::read(const std::string& name, const Source& source) {
    if (source.prepared) return decodeHere(*source.prepared);
    if (isEmoji(name)) return loadSourceEmoji(name.substr(kEmojiPrefix.size()), fonts_);
    return loadSourceFile(source.file, scale_.wanted());
}

// Keeps what was loaded for `name` under `key` (the placeholder and one
// error line when nothing was), or gives the pixels back to an entry whose
// pixels were released after upload.
const Sprite& PictureCache::store(const std::string& name, const std::string& key, bool sized,
                                  LoadedPicture l) {
    auto it = byKey_.find(key);
    if (it != byKey_.end() && l.surface) {
        // The entry is updated in place, so references load gave out earlier see the new pixels.
        // After releasePixels the old surface is null, which SDL_FreeSurface ignores.
        SDL_FreeSurface(it->second->sprite.surface);
        it->second->sprite.surface = l.surface;
        return it->second->sprite;
    }
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->sized = sized;
    if (l.surface) {
        entry->sprite = {l.surface, l.size, true};
    } else {
        Log::error("Sprite \"" + name + "\" could not be loaded: " + l.reason);
        // Each failure gets a surface of its own, since Entry frees what it holds. The size
        // reported is 0x0, not the surface's 64x64.
        entry->sprite = {placeholder(), {}, false};
    }
    loadedNames_.insert(name);
    if (it != byKey_.end()) {
        it->second = std::move(entry);
        return it->second->sprite;
    }
    return byKey_.emplace(key, std::move(entry)).first->second->sprite;
}

bool PictureCache::hasPixels(const std::string& key) const {
    auto it = byKey_.find(key);
    return it != byKey_.end() && it->second->sprite.surface;
}

bool PictureCache::takePrefetched(const std::string& key) {
    std::optional<Decoding> d = prefetched_.take(key);
    if (!d) return false;
    // sized is true because only prepared pictures are decoded ahead. A failed decoding is stored
    // as a placeholder, so returning true means an entry exists, not that decoding worked.
    store(d->name(), key, true, d->finish());
    return true;
}

void PictureCache::followWindow() {
    const PictureScale now = PictureScale::of(window_, project_);
    if (now == scale_) return;
    // Must come before the checks below, because stale recomputes keys through sourceOf, which
    // reads scale_. An entry under "a.bin@128x64" goes when its name now gives "a.bin@256x128" and
    // stays when both scales give the same key. References to an erased entry's Sprite become
    // invalid.
    scale_ = now;
    // A picture is decoded again at its new size when it is next asked for;
    // the placeholder of one that failed stays, with its one error line.
    auto stale = [this](const std::string& key, const std::string& name) {
        return sourceOf(name).key != key;
    };
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        const Entry& e = *it->second;
        if (e.sized && e.sprite.ok && stale(it->first, e.name))
            it = byKey_.erase(it);
        else
            ++it;
    }
    prefetched_.dropWhere(stale);
    prefetched_.freeThrough();
}

const Sprite& PictureCache::load(const std::string& name) {
    followWindow();
    Source source = sourceOf(name);
    // takePrefetched runs only when no pixels are in memory; once either succeeds the key is in
    // byKey_, so find cannot miss.
    if (hasPixels(source.key) || takePrefetched(source.key)) return byKey_.find(source.key)->second->sprite;
    return store(name, source.key, source.prepared.has_value(), read(name, source));
}

std::vector<std::string> PictureCache::startDecoding(const std::vector<std::string>& names, bool sideBySide) {
    std::vector<std::string> started, queuedKeys;
    std::vector<std::pair<std::string, Prepared>> queue;
    std::unordered_set<std::string> queued;
    for (const std::string& name : names) {
        Source source = sourceOf(name);
        // queued catches a repeated key in the one-after-another mode, where prefetched_ gets the
        // decodings only after the loop; side by side they are added at once.
        if (!source.prepared || hasPixels(source.key) || prefetched_.has(source.key) ||
            queued.contains(source.key))
            continue;
        if (sideBySide) {
            prefetched_.add(source.key, decoders_.sideBySide(name, *source.prepared));
        } else {
            queue.emplace_back(name, *source.prepared);
            queuedKeys.push_back(source.key);
            queued.insert(source.key);
        }
        started.push_back(name);
    }
    std::vector<Decoding> inTurn = decoders_.inTurn(std::move(queue));
    // inTurn keeps the order of its input, which pairs index i with queuedKeys[i]. Side by side,
    // the queue and the result are empty.
    for (size_t i = 0; i < inTurn.size(); ++i) prefetched_.add(queuedKeys[i], std::move(inTurn[i]));
    return started;
}

void PictureCache::preload(const std::vector<std::string>& names) {
    followWindow();
    startDecoding(names, true);
    // A separate pass, because taking a picture waits for it: all decodings must have started
    // before the first wait. It also collects those an earlier prefetch began.
    for (const std::string& name : names) takePrefetched(sourceOf(name).key);
}

std::vector<std::string> PictureCache::prefetch(const std::vector<std::string>& names, bool sideBySide) {
    followWindow();
    prefetched_.freeThrough();
    return startDecoding(names, sideBySide);
}

void PictureCache::dropPrefetched(const std::vector<std::string>& names) {
    followWindow();
    for (const std::string& name : names) prefetched_.drop(sourceOf(name).key);
    prefetched_.freeThrough();
}

bool PictureCache::pixelsReady(const std::string& name) {
    followWindow();
    const std::string key = sourceOf(name).key;
    return hasPixels(key) || prefetched_.ready(key);
}

std::optional<SpriteSize> PictureCache::preparedSize(const std::string& name) {
    followWindow();
    if (auto p = prepared(name)) return p->pixels.width > 0 ? p->pixels : p->size;
    return std::nullopt;
}

SpriteSize PictureCache::size(const std::string& name) {
    followWindow();
    Source source = sourceOf(name);
    auto it = byKey_.find(source.key);
    // An entry wins over the list, even with its pixels released.
    if (it != byKey_.end()) return it->second->sprite.size;
    if (source.prepared) return source.prepared->size;  // no need to read the pixels yet
    return load(name).size;
}

void PictureCache::releasePixels(const std::string& name) {
    followWindow();
    auto it = byKey_.find(sourceOf(name).key);
    if (it == byKey_.end() || !it->second->sprite.ok)
        return;  // the placeholder stays, with its one error line
    SDL_FreeSurface(it->second->sprite.surface);
    // Null makes hasPixels false, so the next load reads again into this same entry.
    it->second->sprite.surface = nullptr;
}

size_t PictureCache::picturesInMemory() const {
    size_t n = prefetched_.count();
    for (const auto& [key, entry] : byKey_) n += entry->sprite.surface != nullptr;
    return n;
}

}  // namespace pr
