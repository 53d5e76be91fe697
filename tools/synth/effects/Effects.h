#pragma once
// Every sound effect of the game, one function each. Looping ones say so;
// the rest start and end in silence.
#include "core/Signal.h"

namespace pr::synth {

// Menu and buttons.
Signal clickSound();
Signal dropSound();
Signal levelButtonSound();
Signal playButtonSound();
Signal lightButtonSound();
Signal costumeButtonSound();
Signal levelCompleteSound();

// Around the house.
Signal candleOnSound();
Signal candleOffSound();
Signal fireSound();  ///< loops, 3 s
Signal lanternSound();
Signal woodenDoorSound();
Signal cabinetSound();
Signal clockSound();

// Kitchen.
Signal fridgeOpenSound();
Signal fridgeCloseSound();
Signal microwaveOpenSound();
Signal microwaveCloseSound();
Signal eatingSound();

// Outdoors.
Signal horseSnortSound();
Signal hoofSound();
Signal cartMoveSound();  ///< loops, 2 s
Signal cartDoorSound();
Signal swingSound();  ///< loops, 2 s

}  // namespace pr::synth
