/*
 * Each decoding sits in a map under its key until it is taken or dropped; a dropped one moves to a
 * list and stays there until a sweep finds it ready.
 */
#include "platform/pictures/Prefetched.h"

#include <utility>

namespace pr {

bool PrefetchedPictures::ready(const std::string& key) const {
    auto it = byKey_.find(key);
    return it != byKey_.end() && it->second.ready();
}

// A key already present keeps its first decoding.
void PrefetchedPictures::add(const std::string& key, Decoding decoding) {
    byKey_.emplace(key, std::move(decoding));
}

// Hands the decoding over even when it is not ready yet.
std::optional<Decoding> PrefetchedPictures::take(const std::string& key) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return std::nullopt;
    std::optional<Decoding> d(std::move(it->second));
    byKey_.erase(it);
    return d;
}

void PrefetchedPictures::drop(const std::string& key) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return;
    givenUp_.push_back(std::move(it->second));
    byKey_.erase(it);
}

void PrefetchedPictures::dropWhere(const std::function<bool(const std::string&, const std::string&)>& stale) {
    for (auto it = byKey_.begin(); it != byKey_.end();) {
        if (!stale(it->first, it->second.name())) {
            ++it;
            continue;
        }
        givenUp_.push_back(std::move(it->second));
        // Erasing invalidates this iterator, so the loop goes on from the one `erase` returns.
        it = byKey_.erase(it);
    }
}

void PrefetchedPictures::freeThrough() {
    givenUp_.remove_if([](const Decoding& d) { return d.ready(); });
}

}  // namespace pr
