#pragma once
// Casts from a component to one of its classes (or a mixin such as
// PointerHandler) without a dynamic_cast on every look.
//
// Every component's dynamic type is exactly its registered class (the
// registry makes them all), so whether a component is a T depends on its
// class alone. The answer is learnt once per (T, class) with one dynamic_cast
// and read from a small table afterwards: walks over many components that
// look for a few kinds (layout, animators, particles, drawing, bodies) then
// cost a table read per component.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"

namespace pr {

namespace detail {

enum class Kind : unsigned char { Unknown, Yes, No };

/// Per target type T: what each registered class (by its class id) is.
/// Constant-initialised, so a look needs no guard of a function-local static.
template <class T>
inline std::vector<Kind> kindTable;

/// The first look for a class: kept out of line, so that every later look stays a few instructions.
template <class T>
[[gnu::noinline]] bool learnKind(const Component& c, size_t at) {
    bool yes = dynamic_cast<const T*>(&c) != nullptr;
    auto& table = kindTable<T>;
    if (table.size() <= at) table.resize(at + 1, Kind::Unknown);
    table[at] = yes ? Kind::Yes : Kind::No;
    return yes;
}

}  // namespace detail

/// Whether `c` is a T (T's own class, a subclass, or a class mixing T in).
template <class T>
bool isKindOf(const Component& c) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Plain, Component>) return true;  // Component itself, or what it derives from
    int id = c.classId();
    if (id < 0) return dynamic_cast<const Plain*>(&c) != nullptr;  // not made by the registry
    const auto& table = detail::kindTable<Plain>;
    auto at = static_cast<size_t>(id);
    if (at < table.size() && table[at] != detail::Kind::Unknown) return table[at] == detail::Kind::Yes;
    return detail::learnKind<Plain>(c, at);
}

namespace detail {

/// Per mixin type T: where the T sits in an object of each registered class,
/// from its Component; the layout of a complete object is fixed by its class.
template <class T>
inline std::vector<std::ptrdiff_t> offsetTable;

template <class T>
T* crossCast(Component* c) {
    int id = c->classId();
    if (id < 0) return dynamic_cast<T*>(c);
    auto& table = offsetTable<std::remove_cv_t<T>>;
    auto at = static_cast<size_t>(id);
    constexpr std::ptrdiff_t unknown = PTRDIFF_MIN;
    if (table.size() <= at) table.resize(at + 1, unknown);
    if (table[at] == unknown) {
        T* t = dynamic_cast<T*>(c);
        table[at] = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
    }
    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + table[at]);
}

}  // namespace detail

/// `c` as a T, or null when it is not one (or is null).
template <class T>
T* componentCast(Component* c) {
    if (!c || !isKindOf<T>(*c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) return static_cast<T*>(c);
    else return detail::crossCast<T>(c);  // a mixin: a cross cast, known to succeed
}

template <class T>
const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

}  // namespace pr
