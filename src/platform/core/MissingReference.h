#pragma once
// The one failure the game's handlers expect: a reference that is not there.
//
// Engine accessors (an unset field, an object not found by name, a missing
// component or child index) throw it; the dispatcher of every entry point
// catches it, writes one error-log line and goes on with the next event.
#include <stdexcept>
#include <string>

namespace pr {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace pr
