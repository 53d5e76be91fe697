#pragma once
// The bookkeeping of pictures decoded ahead: those nobody has taken yet, by
// cache key, and those given up, freed as soon as their decoding is through
// without waiting for it (waiting would hold up the frame).
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/pictures/Decoders.h"

namespace pr {

class PrefetchedPictures {
public:
    bool has(const std::string& key) const { return byKey_.contains(key); }
    /// Whether the picture for `key` is decoded and waits to be taken.
    bool ready(const std::string& key) const;
    void add(const std::string& key, Decoding decoding);
    /// The decoding for `key`, no longer kept here; none when there is none.
    std::optional<Decoding> take(const std::string& key);
    /// Gives up the decoding for `key`, if there is one.
    void drop(const std::string& key);
    /// Gives up every decoding that `stale(key, name)` says is no longer wanted.
    void dropWhere(const std::function<bool(const std::string& key, const std::string& name)>& stale);
    /// Frees what was given up and is through.
    void freeThrough();
    /// Pictures decoded or being decoded here, waiting or given up.
    size_t count() const { return byKey_.size() + givenUp_.size(); }

private:
    std::unordered_map<std::string, Decoding> byKey_;
    std::list<Decoding> givenUp_;
};

}  // namespace pr
