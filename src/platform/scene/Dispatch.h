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
void reportMissing(const std::string& owner, const char* handler, const GameObject& at, const char* what);
void reportFault(const std::string& owner, const char* handler, const GameObject& at, const char* what);
}  // namespace detail

/// Runs `f` as `handler` of `owner` (a class name) on the object `at`; false when it was cut short.
template <class F>
bool guardedAt(const std::string& owner, const char* handler, const GameObject& at, F&& f) {
    try {
        f();
        return true;
    } catch (const MissingReference& e) {
        detail::reportMissing(owner, handler, at, e.what());
    } catch (const std::exception& e) {
        detail::reportFault(owner, handler, at, e.what());
    } catch (...) {
        detail::reportFault(owner, handler, at, "an exception of no standard type");
    }
    return false;
}

/// Runs `f` for `handler` of `c`; false when it was cut short.
template <class F>
bool guarded(const Component& c, const char* handler, F&& f) {
    return guardedAt(c.className(), handler, c.gameObject(), std::forward<F>(f));
}

}  // namespace pr
