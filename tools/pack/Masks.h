#pragma once
// The coarse alpha mask of a prepared picture, written into the list of
// prepared pictures so that the game can tell a press on a picture's shape
// from one on its see-through corners without decoding anything
// (platform/pictures/PictureMask.h reads it; docs/assets.md has the format).
#include <nlohmann/json.hpp>
#include <set>
#include <string>

struct SDL_Surface;

namespace pack {

/// The mask of `s` (RGBA32), drawn for a picture of `width` x `height` units:
/// [columns, rows, runs], or null when every cell is opaque (such a picture
/// is hit by its rectangle, as one without a mask).
nlohmann::json alphaMask(const SDL_Surface* s, int width, int height);

/// Adds to `names` the pictures of a scene or prefab file that a press may
/// take by their shape: every picture it names but those it shows only on an
/// Image that takes no presses or on a button (a button keeps its rectangle).
void collectShaped(const nlohmann::json& j, std::set<std::string>& names);

}  // namespace pack
