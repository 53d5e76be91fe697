#include "platform/scene/Dispatch.h"

#include "platform/core/Log.h"

namespace pr {

EngineFaultHook setEngineFaultHook(EngineFaultHook hook) { return Log::setFaultHook(std::move(hook)); }

namespace detail {

void reportMissing(const std::string& owner, const char* handler, const GameObject& at, const char* what) {
    Log::error(owner + "." + handler + " on \"" + at.path() + "\" stopped: " + what);
}

void reportFault(const std::string& owner, const char* handler, const GameObject& at, const char* what) {
    std::string line = "engine fault in " + owner + "." + handler + " at \"" + at.path() + "\": " + what;
    Log::fault(line);
}

}  // namespace detail

}  // namespace pr
