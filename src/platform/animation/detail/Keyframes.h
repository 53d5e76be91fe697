#pragma once
// Reading a track at a time: linear blending between the keys around it
// (a step for the active flag), the first key's value before it and the last
// key's value after it.
#include "platform/animation/AnimClip.h"

namespace pr {

/// The track's value at `time` (seconds into its state) into `out`;
/// `entry` is its first key's value when that key takes the property's value
/// at the state's entry.
void sampleTrack(const AnimTrack& track, float time, float out[4], const float* entry = nullptr);

}  // namespace pr
