#pragma once
// Puts a sampled track value on its target: the rect's anchored position,
// scale or rotation, the object's active flag, or its Image's colour.
#include "platform/animation/AnimClip.h"

namespace pr {

class GameObject;

/// Sets `value` (as sampleTrack gives it) on `target`; false when the
/// property needs a component the target lacks (an Image for colour).
bool writeTrack(AnimProperty property, const float value[4], GameObject& target);

}  // namespace pr
