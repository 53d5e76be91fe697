#pragma once
// Every sound the game asks for by name, and how to make it.
#include <functional>
#include <string>
#include <vector>

#include "core/Signal.h"

namespace pr::synth {

enum class SoundKind { Music, InstrumentLoop, LoopingEffect, Effect, Voice };

struct SoundRecipe {
    std::string name;  ///< the file is name + ".wav"; names are case-sensitive
    SoundKind kind;
    std::function<Signal()> make;
};

struct VoiceSource {
    std::string espeak;      ///< espeak-ng program; empty: synthesise babble
    std::string scratchDir;  ///< where espeak may write its scratch files
};

/// All recipes, in a fixed order.
std::vector<SoundRecipe> catalogue(const VoiceSource& voices);

}  // namespace pr::synth
