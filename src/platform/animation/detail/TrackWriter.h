#pragma once
// Puts a sampled track value on its target: the rect's anchored position,
// scale or rotation, the object's active flag, or its Image's colour.
#include "platform/animation/AnimClip.h"

namespace pr {

class GameObject;

/// Sets `value` (as sampleTrack gives it) on `target`; false when the
/// property needs a component the target lacks (an Image for colour).
bool writeTrack(AnimProperty property, const float value[4], GameObject& target);

/// The value `property` has on `target` now, as writeTrack takes it (opaque
/// white for a colour without an Image).
void readTrack(AnimProperty property, const GameObject& target, float out[4]);

}  // namespace pr
