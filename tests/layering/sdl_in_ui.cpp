// Compiled as a file of the ui library, which links no SDL.
#include <SDL.h>
