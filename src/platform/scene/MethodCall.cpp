/*
 * Stores a call as data, a target object with a component class, a method and an argument, and
 * runs it on demand. Reading checks the names against the registry at once and the target's
 * component after references are resolved. Running looks the component up again, since the target
 * may have changed by then.
 */
#include "platform/scene/MethodCall.h"

#include "platform/core/Log.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/Registry.h"

namespace pr {

namespace {
// Compares exact class names and takes the first match, so a derived class does not answer to its
// base's name.
Component* findComponent(GameObject& o, const std::string& cls) {
    for (const auto& c : o.components())
        if (c->className() == cls) return c.get();
    return nullptr;
}
}  // namespace

bool MethodCall::invoke() const {
    GameObject* o = target.get();
    Component* c = o ? findComponent(*o, component) : nullptr;
    if (!c) {
        Log::error("call " + label() + ": " + (o ? "no " + component + " on \"" + o->path() + "\"" : "target is gone"));
        return false;
    }
    const MethodInfo* m = c->classInfo().method(method);
    if (!m) return false;
    guarded(*c, method.c_str(), [&] { m->call(*c, arg); });
    return true;
}

void Codec<MethodCall>::read(MethodCall& v, const json& j, LoadContext& ctx, const std::string& at) {
    if (!j.is_object()) ctx.fail(at, "expected a call {target, component, method, arg}");
    checkKeys(j, ctx, at, {"target", "component", "method", "arg"});
    // Checked before the lookups below, because operator[] on a const json must not be given a
    // missing key.
    if (!j.contains("component") || !j.contains("method")) ctx.fail(at, "a call needs a component and a method");
    Codec<std::string>::read(v.component, j["component"], ctx, at + "/component");
    Codec<std::string>::read(v.method, j["method"], ctx, at + "/method");
    const ClassInfo* cls = ctx.classes().find(v.component);
    if (!cls) ctx.fail(at + "/component", "unknown class \"" + v.component + "\"");
    const MethodInfo* m = cls->method(v.method);
    if (!m) ctx.fail(at + "/method", "unknown method \"" + v.method + "\" of " + v.component);
    if (j.contains("arg")) {
        if (!m->takesInt) ctx.fail(at + "/arg", v.label() + " takes no argument");
        Codec<int>::read(v.arg, j["arg"], ctx, at + "/arg");
    }
    if (!j.contains("target")) ctx.fail(at, "a call needs a target");
    Codec<Ref<GameObject>>::read(v.target, j["target"], ctx, at + "/target");
    std::string cname = v.component;
    // Queued after the target's own deferred step, so v.target is already filled in when this
    // runs. Since v is captured by reference, it must stay in place until then. A null target
    // passes, and invoke() later logs it and returns false.
    ctx.defer([&v, cname, &ctx, at] {
        GameObject* o = v.target.get();
        if (o && !findComponent(*o, cname)) ctx.fail(at + "/target", "\"" + o->path() + "\" has no " + cname);
    });
}

json Codec<MethodCall>::write(const MethodCall& v) {
    json j = v.label();
    return j;
}

void Codec<MethodCall>::copy(MethodCall& d, const MethodCall& s, const CloneMap& m) {
    d = s;
    // Replaces the target just assigned: one inside the copied subtree becomes its copy, one
    // outside stays the original.
    Codec<Ref<GameObject>>::copy(d.target, s.target, m);
}

}  // namespace pr
