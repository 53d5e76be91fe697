#pragma once
// One pointer event as the platform reports it, in window pixels (origin top
// left, y down), before it is routed to the scene.
#include <cstdint>

#include "platform/core/Math.h"

namespace pr {

enum class PointerAction { Down, Move, Up };

struct PointerInput {
    PointerAction action = PointerAction::Move;
    Vec2 position;
    /// Which finger; the mouse (and input scripts) use mousePointer.
    int64_t pointer = mousePointer;

    static constexpr int64_t mousePointer = -1;
};

}  // namespace pr
