#pragma once
// The dispatcher every entry point goes through: lifecycle steps, pointer,
// contact, button and animation events, delayed calls and tween callbacks.
//
// A MissingReference ends the handler at that step: what it already did stays
// done, one error-log line names the component, the handler and what was
// missing, and the engine goes on with the next event.
//
// Any other exception is an engine fault, not a rule of the game: it ends the
// handler the same way, with one line of its own ("engine fault in
// Class.handler at \"path\": what"), and is handed to the fault hook, through
// which the test build fails the running test.
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/MissingReference.h"
#include "platform/scene/Component.h"

namespace pr {

/// Called with the line of each engine fault after it is logged; returns the hook it replaces.
using EngineFaultHook = std::function<void(const std::string& line)>;
EngineFaultHook setEngineFaultHook(EngineFaultHook hook);

namespace detail {
/// Reports the exception being handled, which cut short `handler` of `owner` on `at`.
void reportCaught(const std::string& owner, const char* handler, const GameObject& at);
}  // namespace detail

/// Runs `f` as `handler` of `owner` (a class name) on the object `at`; false when it was cut short.
template <class F>
bool guardedAt(const std::string& owner, const char* handler, const GameObject& at, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        detail::reportCaught(owner, handler, at);
    }
    return false;
}

/// Runs `f` for `handler` of `c`; false when it was cut short. The class name
/// and object are looked up only when there is something to report: every
/// handler of every frame comes through here.
template <class F>
bool guarded(const Component& c, const char* handler, F&& f) {
    try {
        f();
        return true;
    } catch (...) {
        detail::reportCaught(c.className(), handler, c.gameObject());
    }
    return false;
}

}  // namespace pr
