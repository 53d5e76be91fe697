#pragma once
// What the ad SDK shows over the scene and where, in window pixels (origin
// top left): the renderer draws it, the pointer input asks it first.
#include <string>

#include "platform/ads/AdUnit.h"
#include "platform/core/Math.h"

namespace pr::ads {

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

struct AdOverlay {
    bool banner = false;  ///< a loaded, visible banner: a strip at the top
    std::string bannerUnit;
    /// An open full-screen card: Interstitial or Rewarded; none for Banner.
    bool card = false;
    AdFormat cardFormat = AdFormat::Interstitial;
    std::string cardUnit;
    double closeIn = 0;   ///< seconds until the close button appears (0: it is there)
    double rewardIn = 0;  ///< rewarded: seconds left of the countdown (0: earned)
};

/// Where the pieces stand in a w x h window.
struct AdLayout {
    PixelRect banner;  ///< the smart banner: full width, 32, 50 or 90 pixels high at the top
    PixelRect card;    ///< the whole window
    PixelRect close;   ///< the close button, top right of the card, big enough for a finger
    PixelRect body;    ///< the ad itself, in the middle of the card (a tap "leaves the app")

    static AdLayout of(int windowWidth, int windowHeight);
};

}  // namespace pr::ads
