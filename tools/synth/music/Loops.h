#pragma once
// The six instrument loops of the band scene. Each is kLoopFrames long,
// in C major at 100 BPM over C - Am - F - G, peaking near -12 dBFS, so any
// combination of them can play together, looping, without clashing or
// clipping.
#include "core/Signal.h"

namespace pr::synth {

Signal guitarLoop();
Signal pianoLoop();
Signal sitarLoop();
Signal tablaLoop();
Signal harpLoop();
Signal trumpetLoop();

}  // namespace pr::synth
