#include "platform/scene/LoadContext.h"

#include <fstream>

namespace pr {

nlohmann::json readJsonFile(const std::string& path, const std::function<LoadError(const std::string&)>& error) {
    std::ifstream in(path);
    if (!in) throw error("cannot open the file");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw error(std::string("not valid JSON: ") + e.what());
    }
}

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
