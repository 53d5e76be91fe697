#pragma once
// The dispatcher every entry point goes through: lifecycle steps, pointer,
// contact, button and animation events, delayed calls and tween callbacks.
//
// A MissingReference ends the handler at that step: what it already did stays
// done, one error-log line names the component, the handler and what was
// missing, and the engine goes on with the next event.
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/scene/Component.h"

namespace pr {

std::string handlerFault(const Component& c, const char* handler, const char* what);

/// Runs `f` for `handler` of `c`; false when it was cut short.
template <class F>
bool guarded(const Component& c, const char* handler, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {  // MissingReference, or any other failure of game code
        Log::error(handlerFault(c, handler, e.what()));
    }
    return false;
}

}  // namespace pr
