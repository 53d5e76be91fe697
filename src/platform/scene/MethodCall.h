#pragma once
// A call of a component method by name, as buttons and animation events hold
// them in scene data: the target object, the component class, the method and,
// for methods that take one, an int argument.
//
// The class and method are checked against the registry when the scene loads,
// so a misspelt name fails the load instead of doing nothing in play.
#include <string>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace pr {

class GameObject;

struct MethodCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    int arg = 0;

    /// Calls the method on the first component of the class on the target,
    /// through the dispatcher. False when the target or component is missing.
    bool invoke() const;
    /// "Class.Method", as the dump shows it.
    std::string label() const { return component + "." + method; }
};

template <>
struct Codec<MethodCall> {
    static void read(MethodCall& v, const json& j, LoadContext& ctx, const std::string& at);
    static json write(const MethodCall& v);
    static void copy(MethodCall& d, const MethodCall& s, const CloneMap& m);
};

}  // namespace pr
