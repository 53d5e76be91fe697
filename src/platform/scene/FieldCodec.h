#pragma once
// How each kind of field is read from scene data, written to the dump and
// copied when a subtree is spawned. One Codec specialisation a field type.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/Ref.h"

namespace pr {

using json = nlohmann::json;

template <class T, class Enable = void>
struct Codec;

namespace detail {
/// A number of at most `largest` in size; beyond it (a double too large for a
/// float) the conversion would be undefined, so it is a load error.
inline double readNumber(const json& j, LoadContext& ctx, const std::string& at,
                         double largest = std::numeric_limits<float>::max()) {
    if (!j.is_number()) ctx.fail(at, "expected a number");
    double d = j.get<double>();
    if (!(std::fabs(d) <= largest)) ctx.fail(at, "number out of range");
    return d;
}
}  // namespace detail

/// Fails the load unless `j` is an object whose keys are all in `known`: an
/// unknown key is a load error, never quietly ignored.
void checkKeys(const json& j, const LoadContext& ctx, const std::string& at,
               std::initializer_list<const char*> known);

template <>
struct Codec<bool> {
    static void read(bool& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_boolean()) ctx.fail(at, "expected true or false");
        v = j.get<bool>();
    }
    static json write(bool v) { return v; }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_number_integer()) ctx.fail(at, "expected a whole number");
        // Above the int64 range get<int64_t> would wrap round to a small number.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            ctx.fail(at, "number out of range");
        auto x = j.get<int64_t>();
        if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
            ctx.fail(at, "number out of range");
        v = static_cast<T>(x);
    }
    static json write(T v) { return v; }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& v, const json& j, LoadContext& ctx, const std::string& at) {
        v = static_cast<T>(detail::readNumber(j, ctx, at, std::numeric_limits<T>::max()));
    }
    static json write(T v) { return std::isfinite(v) ? json(v) : json(nullptr); }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

/// The numbers an enum read from scene data may take, first to last, and
/// what they mean for the error line. Every such enum declares one, so that a
/// number out of range is a load error instead of a value no code expects:
///   template <> struct EnumRange<BodyType> { first 0, last 2, "0 Dynamic, ..." };
template <class T>
struct EnumRange;

/// Enums are stored as their number (body type Kinematic is 1, as scenes write it).
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_number_integer()) ctx.fail(at, "expected a whole number");
        long long n = j.get<long long>();
        if (n < EnumRange<T>::first || n > EnumRange<T>::last)
            ctx.fail(at, std::to_string(n) + " is none of " + EnumRange<T>::meaning);
        v = static_cast<T>(n);
    }
    static json write(T v) { return static_cast<int>(v); }
    static void copy(T& d, const T& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<std::string> {
    static void read(std::string& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_string()) ctx.fail(at, "expected a string");
        v = j.get<std::string>();
    }
    static json write(const std::string& v) { return v; }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

namespace detail {
inline void readFloats(float* out, int n, const json& j, LoadContext& ctx, const std::string& at) {
    if (!j.is_array() || static_cast<int>(j.size()) != n)
        ctx.fail(at, "expected an array of " + std::to_string(n) + " numbers");
    for (size_t i = 0; i < j.size(); ++i) {
        out[i] = static_cast<float>(readNumber(j[i], ctx, at + "/" + std::to_string(i)));
    }
}
}  // namespace detail

template <>
struct Codec<Vec2> {
    static void read(Vec2& v, const json& j, LoadContext& ctx, const std::string& at) {
        float f[2];
        detail::readFloats(f, 2, j, ctx, at);
        v = {f[0], f[1]};
    }
    static json write(Vec2 v) { return json::array({v.x, v.y}); }
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};

template <>
struct Codec<Vec3> {
    static void read(Vec3& v, const json& j, LoadContext& ctx, const std::string& at) {
        float f[3];
        detail::readFloats(f, 3, j, ctx, at);
        v = {f[0], f[1], f[2]};
    }
    static json write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};

/// A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct Codec<Color> {
    static void read(Color& v, const json& j, LoadContext& ctx, const std::string& at);
    static json write(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <class T>
struct Codec<std::vector<T>> {
    static void read(std::vector<T>& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_array()) ctx.fail(at, "expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) Codec<T>::read(v[i], j[i], ctx, at + "/" + std::to_string(i));
    }
    static json write(const std::vector<T>& v) {
        json a = json::array();
        for (const T& x : v) a.push_back(Codec<T>::write(x));
        return a;
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CloneMap& m) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) Codec<T>::copy(d[i], s[i], m);
    }
};

namespace detail {
/// Reads an object path and, once every object of the scene exists, hands the
/// object it names to `take`; a path naming nothing is a load error.
template <class Take>
void readObjectPath(const json& j, LoadContext& ctx, const std::string& at, Take take) {
    if (!j.is_string()) ctx.fail(at, "expected an object path");
    std::string path = j.get<std::string>();
    ctx.defer([path, &ctx, at, take] {
        auto o = ctx.findObject(path);
        if (!o) ctx.fail(at, "no object \"" + path + "\"");
        take(o, path);
    });
}
}  // namespace detail

/// An object reference: the object's path from the scene root, or "#id"; null
/// leaves it unset.
template <>
struct Codec<Ref<GameObject>> {
    static void read(Ref<GameObject>& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (j.is_null()) return v.reset();
        detail::readObjectPath(j, ctx, at, [&v](const std::shared_ptr<GameObject>& o, const std::string&) {
            v = Ref<GameObject>(o);
        });
    }
    static json write(const Ref<GameObject>& v) {
        GameObject* o = v.get();
        return o ? json(o->path()) : json(nullptr);
    }
    static void copy(Ref<GameObject>& d, const Ref<GameObject>& s, const CloneMap& m) {
        auto it = m.objects.find(s.get());
        d = it != m.objects.end() ? Ref<GameObject>(it->second) : s;
    }
};

/// A component reference: the path of the object that carries it; the
/// component is the first of the field's type on that object.
template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Ref<T>& v, const json& j, LoadContext& ctx, const std::string& at) {
        if (j.is_null()) return v.reset();
        detail::readObjectPath(j, ctx, at, [&v, &ctx, at](const std::shared_ptr<GameObject>& o, const std::string& path) {
            Ref<T> r = o->template getComponentRef<T>();
            if (!r) ctx.fail(at, "\"" + path + "\" has no component of the field's type");
            v = r;
        });
    }
    static json write(const Ref<T>& v) {
        T* c = v.get();
        return c ? json(c->gameObject().path()) : json(nullptr);
    }
    static void copy(Ref<T>& d, const Ref<T>& s, const CloneMap& m) {
        auto it = m.components.find(s.get());
        d = it != m.components.end() ? Ref<T>(std::dynamic_pointer_cast<T>(it->second)) : s;
    }
};

}  // namespace pr
