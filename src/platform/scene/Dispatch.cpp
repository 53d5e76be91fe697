/*
 * Sorts the exception that cut a handler short into a plain error line or an engine fault, each
 * naming the class, handler and object path. reportCaught() must be called from inside a catch
 * block.
 */
#include "platform/scene/Dispatch.h"

#include "platform/core/Log.h"

namespace pr {

EngineFaultHook setEngineFaultHook(EngineFaultHook hook) { return Log::setFaultHook(std::move(hook)); }

namespace detail {

namespace {

void reportMissing(const std::string& owner, const char* handler, const GameObject& at, const char* what) {
    Log::error(owner + "." + handler + " on \"" + at.path() + "\" stopped: " + what);
}

void reportFault(const std::string& owner, const char* handler, const GameObject& at, const char* what) {
    std::string line = "engine fault in " + owner + "." + handler + " at \"" + at.path() + "\": " + what;
    Log::fault(line);
}

}  // namespace

void reportCaught(const std::string& owner, const char* handler, const GameObject& at) {
    try {
        // Rethrows the exception in flight to find its type; with none active this would end the
        // program. MissingReference is tried first so that it is not taken for a fault.
        throw;
    } catch (const MissingReference& e) {
        reportMissing(owner, handler, at, e.what());
    } catch (const std::exception& e) {
        reportFault(owner, handler, at, e.what());
    } catch (...) {
        reportFault(owner, handler, at, "an exception of no standard type");
    }
}

}  // namespace detail

}  // namespace pr
