#pragma once
// The dump's "ads": the ad service's state, the SDK's record of requests and shows.
#include <nlohmann/json.hpp>

namespace pr {

class Engine;

nlohmann::json adsDump(Engine& engine);

}  // namespace pr
