/*
 * Logs one line for a handler that was cut short, and passes engine faults, but not missing
 * references, on to a single process-wide hook.
 */
#include "platform/scene/Dispatch.h"

#include "platform/core/Log.h"

namespace pr {

namespace {
EngineFaultHook& faultHook() {
    // Built at the first call, so it is ready even for static initialisers in other files.
    static EngineFaultHook hook;
    return hook;
}
}  // namespace

EngineFaultHook setEngineFaultHook(EngineFaultHook hook) {
    EngineFaultHook old = std::move(faultHook());
    faultHook() = std::move(hook);
    return old;
}

namespace detail {

void reportMissing(const std::string& owner, const char* handler, const GameObject& at, const char* what) {
    Log::error(owner + "." + handler + " on \"" + at.path() + "\" stopped: " + what);
}

void reportFault(const std::string& owner, const char* handler, const GameObject& at, const char* what) {
    std::string line = "engine fault in " + owner + "." + handler + " at \"" + at.path() + "\": " + what;
    Log::error(line);
    // With no hook set, the fault is only logged.
    if (faultHook()) faultHook()(line);
}

}  // namespace detail

}  // namespace pr
