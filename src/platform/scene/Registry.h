#pragma once
// The registry: every component class by name, with its scene-set fields and
// its methods (no argument or one int).
//
// Each class has one static `bind(ClassBinder<C>&)` that registers its fields
// and methods; each library's registerTypes(Registry&, ...) adds its classes,
// and the engine that owns the registry calls those at its start. The scene
// loader, buttons, animation events and delayed calls by name all look names
// up here and nowhere else.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"

namespace pr {

template <class Owner>
struct FieldT {
    std::string name;
    /// False for state that the dump shows but scenes cannot set.
    bool sceneSet = true;
    std::function<void(Owner&, const json&, LoadContext&, const std::string& at)> read;
    std::function<json(const Owner&)> write;
    /// Null for state that a spawned copy does not take over.
    std::function<void(Owner&, const Owner&, const CloneMap&)> copy;
    std::function<void(Owner&)> init;
};

struct MethodInfo {
    std::string name;
    bool takesInt = false;
    std::function<void(Component&, int)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    /// Small and dense (Component::classId()): the number of the C++ class,
    /// the same in every registry of the process, so tables of facts about
    /// classes keyed by it (ClassCast.h) hold for every engine.
    int id = -1;
    /// False when the class keeps Component's empty update(): the every-frame
    /// step skips its components altogether.
    bool overridesUpdate = true;
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldT<Component>> fields;
    std::vector<MethodInfo> methods;
    /// Puts the class's static state (counters, `instance`, flags) back as a
    /// new process would have it; each engine starts from there.
    std::vector<std::function<void()>> classStateResets;

    const FieldT<Component>* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

namespace detail {
/// Numbers the C++ classes as registries first meet them: a number stands
/// for one class for the life of the process, as its typeid does.
inline std::atomic<int> nextClassNumber{0};
template <class C>
int classNumber() {
    static const int n = nextClassNumber++;
    return n;
}

template <class M>
void nameRefField(M&, const char*) {}
template <class T>
void nameRefField(Ref<T>& r, const char* name) {
    r.setFieldName(name);
}
}  // namespace detail

/// Whether C (or a base between it and Component) declares its own update().
/// When that cannot be told from here (an overload set, a hidden update), it
/// answers yes, which only costs a call to an empty step.
template <class C>
constexpr bool declaresUpdate() {
    if constexpr (requires { &C::update; })
        return !std::is_same_v<decltype(&C::update), void (Component::*)()>;
    else
        return true;
}

/// Whole numbers that stand for a choice or a set of flags (a text anchor,
/// body constraints): a value outside [min, max] is a load error.
struct IntRange {
    int min, max;
    const char* meaning;
};

namespace detail {
inline void checkRange(const json& j, const IntRange& r, LoadContext& ctx, const std::string& at) {
    if (!j.is_number_integer()) return;  // the codec says what is wrong
    long long n = j.get<long long>();
    if (n < r.min || n > r.max)
        ctx.fail(at, std::to_string(n) + " is out of range " + std::to_string(r.min) + " to " + std::to_string(r.max) +
                         " (" + r.meaning + ")");
}
}  // namespace detail

template <class C>
struct ClassBinder {
    ClassInfo& info;

    /// A field that scene data may set; the dump shows it and spawned copies take it over.
    template <class M>
    ClassBinder& field(const char* name, M C::*member) {
        info.fields.push_back(makeField<M>(name, member, true));
        return *this;
    }
    /// A whole-number field whose scene values must lie in `range`.
    ClassBinder& field(const char* name, int C::*member, IntRange range) {
        field(name, member);
        limit(info.fields.back(), range);
        return *this;
    }
    /// State the component sets itself: shown in the dump, not set by scenes, not copied.
    template <class M>
    ClassBinder& state(const char* name, M C::*member) {
        info.fields.push_back(makeField<M>(name, member, false));
        return *this;
    }
    /// A value computed for the dump only.
    template <class F>
    ClassBinder& inspect(const char* name, F getter) {
        FieldT<Component> f;
        f.name = name;
        f.sceneSet = false;
        f.write = [getter](const Component& c) { return json(getter(static_cast<const C&>(c))); };
        info.fields.push_back(std::move(f));
        return *this;
    }
    /// A field read and written through the class's own getter and setter
    /// (engine components whose values reach a service: a voice, a body).
    template <class M>
    ClassBinder& property(const char* name, M (C::*get)() const, void (C::*set)(M)) {
        FieldT<Component> f;
        f.name = name;
        f.read = [get, set](Component& c, const json& j, LoadContext& ctx, const std::string& at) {
            M v = (static_cast<C&>(c).*get)();
            Codec<M>::read(v, j, ctx, at);
            (static_cast<C&>(c).*set)(v);
        };
        f.write = [get](const Component& c) { return Codec<M>::write((static_cast<const C&>(c).*get)()); };
        f.copy = [get, set](Component& d, const Component& s, const CloneMap& m) {
            M v = (static_cast<C&>(d).*get)();
            Codec<M>::copy(v, (static_cast<const C&>(s).*get)(), m);
            (static_cast<C&>(d).*set)(v);
        };
        info.fields.push_back(std::move(f));
        return *this;
    }
    /// Class-wide state (a static member): each engine starts it at `initial`,
    /// as a new process would, so no run or test inherits another's. A Ref
    /// keeps its own field name.
    template <class M>
    ClassBinder& classState(M* member, M initial = M{}) {
        info.classStateResets.push_back([member, initial] { *member = initial; });
        return *this;
    }
    /// A whole-number property whose scene values must lie in `range`.
    ClassBinder& property(const char* name, int (C::*get)() const, void (C::*set)(int), IntRange range) {
        property(name, get, set);
        limit(info.fields.back(), range);
        return *this;
    }
    ClassBinder& method(const char* name, void (C::*fn)()) {
        info.methods.push_back({name, false, [fn](Component& c, int) { (static_cast<C&>(c).*fn)(); }});
        return *this;
    }
    ClassBinder& method(const char* name, void (C::*fn)(int)) {
        info.methods.push_back({name, true, [fn](Component& c, int a) { (static_cast<C&>(c).*fn)(a); }});
        return *this;
    }
    /// Takes over the fields and methods of a bound base class.
    template <class Base>
    ClassBinder& inherit() {
        ClassBinder<Base> base{info};
        Base::bind(base);
        return *this;
    }

private:
    static void limit(FieldT<Component>& f, IntRange range) {
        auto read = f.read;
        f.read = [read, range](Component& c, const json& j, LoadContext& ctx, const std::string& at) {
            detail::checkRange(j, range, ctx, at);
            read(c, j, ctx, at);
        };
    }
    template <class M>
    static FieldT<Component> makeField(const char* name, M C::*member, bool sceneSet) {
        FieldT<Component> f;
        f.name = name;
        f.sceneSet = sceneSet;
        f.read = [member](Component& c, const json& j, LoadContext& ctx, const std::string& at) {
            Codec<M>::read(static_cast<C&>(c).*member, j, ctx, at);
        };
        f.write = [member](const Component& c) { return Codec<M>::write(static_cast<const C&>(c).*member); };
        if (sceneSet)
            f.copy = [member](Component& d, const Component& s, const CloneMap& m) {
                Codec<M>::copy(static_cast<C&>(d).*member, static_cast<const C&>(s).*member, m);
            };
        f.init = [member, name](Component& c) { detail::nameRefField(static_cast<C&>(c).*member, name); };
        return f;
    }
};

struct Registry {
    /// Adds class C under `name`, made by its default constructor.
    template <class C>
    void add(const char* name) {
        add<C>(name, [] { return std::make_shared<C>(); });
    }

    /// Adds class C under `name`, made by `make` (a component that is handed
    /// the services it uses: `[&world] { return std::make_shared<C>(world); }`).
    template <class C, class Make>
    void add(const char* name, Make make) {
        if (byName_.count(name)) throw std::logic_error(std::string("class registered twice: ") + name);
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->type = typeid(C);
        info->id = detail::classNumber<C>();
        info->overridesUpdate = declaresUpdate<C>();
        info->make = [make] { return std::static_pointer_cast<Component>(make()); };
        ClassBinder<C> b{*info};
        C::bind(b);
        byType_[info->type] = info.get();
        byName_[info->name] = std::move(info);
    }

    const ClassInfo* find(const std::string& name) const;
    const ClassInfo* find(std::type_index type) const;
    /// A new, unattached component of the class, its references named after their fields.
    std::shared_ptr<Component> create(const ClassInfo& info) const;
    std::vector<std::string> classNames() const;
    /// Every class's static state back to its start (a new engine).
    void resetClassState() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
};

/// Plain records edited as parts of a component's field (a sound of the
/// registry's list): `static void bindRecord(RecordBinder<R>&)`.
template <class R>
struct RecordBinder {
    std::vector<FieldT<R>>& fields;

    template <class M>
    RecordBinder& field(const char* name, M R::*member, bool sceneSet = true) {
        FieldT<R> f;
        f.name = name;
        f.sceneSet = sceneSet;
        f.read = [member](R& r, const json& j, LoadContext& ctx, const std::string& at) {
            Codec<M>::read(r.*member, j, ctx, at);
        };
        f.write = [member](const R& r) { return Codec<M>::write(r.*member); };
        if (sceneSet) f.copy = [member](R& d, const R& s, const CloneMap& m) { Codec<M>::copy(d.*member, s.*member, m); };
        fields.push_back(std::move(f));
        return *this;
    }
};

template <class R>
const std::vector<FieldT<R>>& recordFields() {
    static const std::vector<FieldT<R>> fields = [] {
        std::vector<FieldT<R>> f;
        RecordBinder<R> b{f};
        R::bindRecord(b);
        return f;
    }();
    return fields;
}

template <class R>
concept Record = requires(RecordBinder<R>& b) { R::bindRecord(b); };

template <Record R>
struct Codec<R> {
    static void read(R& r, const json& j, LoadContext& ctx, const std::string& at) {
        if (!j.is_object()) ctx.fail(at, "expected an object");
        const auto& fields = recordFields<R>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldT<R>* f = nullptr;
            for (const auto& x : fields)
                if (x.name == it.key() && x.sceneSet) f = &x;
            if (!f) ctx.fail(at + "/" + it.key(), "unknown field \"" + it.key() + "\"");
            f->read(r, it.value(), ctx, at + "/" + it.key());
        }
    }
    static json write(const R& r) {
        json o = json::object();
        for (const auto& f : recordFields<R>()) o[f.name] = f.write(r);
        return o;
    }
    static void copy(R& d, const R& s, const CloneMap& m) {
        for (const auto& f : recordFields<R>())
            if (f.copy) f.copy(d, s, m);
    }
};

}  // namespace pr
