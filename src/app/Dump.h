#pragma once
// The state dump the automated play-tests read: the scene tree, the sound
// registry and the preferences as JSON (the README documents the format).
#include <nlohmann/json.hpp>
#include <string>

namespace pr {

class Engine;

nlohmann::json dumpState(Engine& engine);
/// Writes the dump; false and one error line when the file cannot be written.
bool writeDump(Engine& engine, const std::string& path);

}  // namespace pr
