#pragma once
// The engine services a scene tree's components may reach, found by type.
//
// The composition root (Engine) provides each service once, before any scene
// loads; a component asks through its tree (Component::service<S>()), so no
// component reaches a service through a global. The scene layer knows none of
// the services' types: a lookup is a compare of type ids over a handful.
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace pr {

class Services {
public:
    /// Makes `s` the service of type S; providing S again replaces it. A
    /// service provided const (the project) is asked for const.
    template <class S>
    void provide(S& s) {
        void* p = const_cast<void*>(static_cast<const void*>(&s));
        for (auto& e : entries_)
            if (e.type == typeid(S)) {
                e.service = p;
                return;
            }
        entries_.push_back({typeid(S), p});
    }

    /// The service of type S, or null when none was provided.
    template <class S>
    S* find() const {
        for (const auto& e : entries_)
            if (e.type == typeid(S)) return static_cast<S*>(e.service);
        return nullptr;
    }

    /// The service of type S; a missing one is a fault of the composition root.
    template <class S>
    S& get() const {
        if (S* s = find<S>()) return *s;
        throw std::logic_error(std::string("no service of type ") + typeid(S).name());
    }

private:
    struct Entry {
        std::type_index type;
        void* service;
    };
    std::vector<Entry> entries_;
};

}  // namespace pr
