#include "platform/scene/LoadContext.h"

namespace pr {

void LoadContext::runDeferred() {
    // Steps may defer more steps; take them in batches.
    while (!deferred_.empty()) {
        auto batch = std::move(deferred_);
        deferred_.clear();
        for (auto& step : batch) step();
    }
}

void LoadContext::fail(const std::string& where, const std::string& problem) const {
    throw LoadError(file + ": at " + (where.empty() ? std::string("/") : where) + ": " + problem);
}

}  // namespace pr
