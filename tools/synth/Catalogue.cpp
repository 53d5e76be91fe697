/*
 * Lists the game's sounds as recipes: a name, a kind and a function that renders the sound when
 * called. Building the list renders nothing. Effects and music have fixed entries, and the voice
 * lines follow them, each bound to characterVoice.
 */
#include "Catalogue.h"

#include <cstdio>

#include "effects/Effects.h"
#include "music/Loops.h"
#include "music/Song.h"
#include "voices/Speech.h"
#include "voices/VoiceLines.h"

namespace pr::synth {
namespace {

// Always returns a finished voice. An empty espeak path goes quietly to babble, while a failed
// espeak run prints a note first and then has its result replaced. Both routes end in finishVoice.
Signal characterVoice(const VoiceLine& line, const VoiceSource& source) {
    Signal voice;
    if (source.espeak.empty() || !speakWithEspeak(source.espeak, line, source.scratchDir, voice)) {
        if (!source.espeak.empty()) std::fprintf(stderr, "playroom-synth: espeak-ng failed for %s, using babble\n", line.name);
        voice = babble(line);
    }
    finishVoice(voice);
    return voice;
}

}  // namespace

std::vector<SoundRecipe> catalogue(const VoiceSource& voices) {
    using K = SoundKind;
    // Each name becomes a file name and is what --only compares against exactly, so changing the
    // spelling or case of one renames its output.
    std::vector<SoundRecipe> all{
        {"Music", K::Music, backgroundMusic},
        {"Guitar", K::InstrumentLoop, guitarLoop},
        {"Piano", K::InstrumentLoop, pianoLoop},
        {"Sittar", K::InstrumentLoop, sitarLoop},
        {"Tabla", K::InstrumentLoop, tablaLoop},
        {"Trable", K::InstrumentLoop, harpLoop},
        {"Trumpet", K::InstrumentLoop, trumpetLoop},
        {"Click", K::Effect, clickSound},
        {"drop", K::Effect, dropSound},
        {"LevelBtn", K::Effect, levelButtonSound},
        {"PlayBtn", K::Effect, playButtonSound},
        {"CartMove", K::LoopingEffect, cartMoveSound},
        {"CartDoor", K::Effect, cartDoorSound},
        {"Fire", K::LoopingEffect, fireSound},
        {"CandleOn", K::Effect, candleOnSound},
        {"CandleOff", K::Effect, candleOffSound},
        {"HorseSnor", K::Effect, horseSnortSound},
        {"HorseFoot", K::Effect, hoofSound},
        {"Swing", K::LoopingEffect, swingSound},
        {"Level1Complete", K::Effect, levelCompleteSound},
        {"Eating", K::Effect, eatingSound},
        {"Lantern", K::Effect, lanternSound},
        {"WoodenDoor", K::Effect, woodenDoorSound},
        {"LightBtn", K::Effect, lightButtonSound},
        {"CostumeBtn", K::Effect, costumeButtonSound},
        {"cabin", K::Effect, cabinetSound},
        {"FridgeDoorOpen", K::Effect, fridgeOpenSound},
        {"FridgeDoorClose", K::Effect, fridgeCloseSound},
        {"MicrowaveOpen", K::Effect, microwaveOpenSound},
        {"MicrowaveClose", K::Effect, microwaveCloseSound},
        {"Clock", K::Effect, clockSound},
    };
    // The lambda owns copies of line and voices because it runs after this function has returned,
    // on one of the worker threads. Main passes voices as a temporary, so a captured reference
    // would dangle.
    for (const VoiceLine& line : voiceLines())
        all.push_back({line.name, K::Voice, [line, voices] { return characterVoice(line, voices); }});
    return all;
}

}  // namespace pr::synth
