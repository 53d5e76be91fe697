#pragma once
// The background music of the menu and every scene.
#include "core/Signal.h"

namespace pr::synth {

/// 32 bars in C major at 100 BPM (76.8 s), built to loop forever without a
/// seam: it ends on the dominant and the last notes' tails ring into the
/// first bar. Peaks near -9 dBFS.
Signal backgroundMusic();

}  // namespace pr::synth
