#pragma once
// Small operations on pixel surfaces shared by the picture and text loaders.
// Every surface handed out is RGBA32 (bytes R, G, B, A in memory).
struct SDL_Surface;

namespace pr {

/// `s` in RGBA32; frees `s`. Null stays null (and on a failed conversion).
SDL_Surface* toRgba32(SDL_Surface* s);

/// A w x h RGBA32 surface of one colour (0..255 channels).
SDL_Surface* solidSurface(int w, int h, int r, int g, int b, int a);

/// `s` scaled to fit inside a w x h box, keeping its aspect and centred on a
/// transparent background; frees `s`.
SDL_Surface* fitInBox(SDL_Surface* s, int w, int h);

/// A white disc with a soft edge on transparency, `side` px square: the
/// default look of a particle.
SDL_Surface* softDot(int side);

}  // namespace pr
