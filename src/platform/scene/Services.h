#pragma once
// The engine services a scene tree's components may reach, found by type.
//
// The composition root (Engine) provides each service once, before any scene
// loads; a component asks through its tree (Component::service<S>()), so no
// component reaches a service through a global. The scene layer knows none of
// the services' types: a lookup is a compare of type ids over a handful.
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace pr {

class Services {
public:
    /// Makes `s` the service of type S; providing S again replaces it. A
    /// service provided const (the project) is asked for const.
    template <class S>
    void provide(S& s) {
        void* p = const_cast<void*>(static_cast<const void*>(&s));
        size_t i = indexOf(typeid(S));
        if (i < entries_.size())
            entries_[i].service = p;
        else
            entries_.push_back({&typeid(S), p});
    }

    /// The service of type S, or null when none was provided.
    template <class S>
    S* find() const {
        size_t i = indexOf(typeid(S));
        return i < entries_.size() ? static_cast<S*>(entries_[i].service) : nullptr;
    }

    /// The service of type S; a missing one is a fault of the composition root.
    template <class S>
    S& get() const {
        if (S* s = find<S>()) return *s;
        throw std::logic_error(std::string("no service of type ") + typeid(S).name());
    }

private:
    struct Entry {
        const std::type_info* type;
        void* service;
    };
    /// The entry of `type`, or entries_.size() for none. Components ask for
    /// services every frame, mostly the same few: the entry found last for a
    /// type is looked at first, by a hash of its type_info's address (entries
    /// never move from their index). A type has one type_info object in the
    /// program, so addresses are compared before names (the equality of
    /// type_info is a strcmp).
    size_t indexOf(const std::type_info& type) const {
        size_t& recent = recent_[(reinterpret_cast<uintptr_t>(&type) >> 4) % recent_.size()];
        if (recent < entries_.size() && entries_[recent].type == &type) return recent;
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].type == &type) return recent = i;
        for (size_t i = 0; i < entries_.size(); ++i)  // a copy of the type_info in another shared object
            if (*entries_[i].type == type) return i;
        return entries_.size();
    }
    std::vector<Entry> entries_;
    mutable std::array<size_t, 8> recent_{};
};

}  // namespace pr
