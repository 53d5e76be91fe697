#include "support/PointerLog.h"

#include <cmath>

#include "platform/scene/Registry.h"

namespace pr::test {

std::vector<std::string> PointerLog::events;

void PointerLog::bind(ClassBinder<PointerLog>& b) {
    b.field("label", &PointerLog::label);
}

// Rounds halves away from zero: (30.4, -19.5) gives "30,-20".
std::string PointerLog::delta(const PointerEvent& e) {
    return std::to_string(std::lround(e.delta.x)) + "," + std::to_string(std::lround(e.delta.y));
}

}  // namespace pr::test

namespace pr {
using test::PointerLog;
}  // namespace pr
