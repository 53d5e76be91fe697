// SDL_mixer by the short name the engine uses with SDL's flags: this must not build.
#include "SDL_mixer.h"

void hush() { Mix_HaltChannel(-1); }
