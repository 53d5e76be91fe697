// A game component that reaches for SDL itself, by the path that works from
// anywhere: this must not build.
#include <SDL2/SDL.h>

#include "platform/scene/Component.h"

void buzz() { SDL_Delay(1); }
