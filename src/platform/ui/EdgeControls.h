#pragma once
// Where the edge controls (KeepClear: Home, the settings and figures' buttons)
// stand, worked out in window pixels from where the scene puts them:
//
// - They grow together, each about its anchor (a corner's button grows out of
//   its corner), until the smallest is `minSide` pixels across (a finger's
//   10 mm at the screen's dots per inch), but only into free space: none
//   leaves the window, none covers more of the scene's reference screen than
//   it did (a portrait window's bands above and below the scene are free, a
//   landscape one has none), and no two that stood apart come to overlap.
// - Those that then reach into the strip a banner takes along the top move
//   down below it, each by the strip's height, so a row of them stays a row.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/RectTransform.h"

namespace pr {

struct EdgeControl {
    Rect rest;     ///< window pixels, origin top left, as the scene puts it
    Vec2 anchor;   ///< the window point it grows about
    bool counts;   ///< on screen now: it takes part in the limits
    bool grows;    ///< a control; what is not one only moves out of the banner's way
};

struct EdgePlacement {
    float grow = 1;
    std::vector<float> down;  ///< pixels each control moves down, in the order given
};

struct EdgeScreen {
    int width, height;  ///< the window, pixels
    Rect scene;         ///< the reference screen in it, pixels
    float topInset;     ///< the strip a banner takes along the top, pixels
};

EdgePlacement placeEdgeControls(const std::vector<EdgeControl>& controls, float minSide, const EdgeScreen& screen);

}  // namespace pr
