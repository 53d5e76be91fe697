#include "platform/ads/AdOverlay.h"

#include <algorithm>

namespace pr::ads {

AdLayout AdLayout::of(int windowWidth, int windowHeight) {
    float w = float(windowWidth), h = float(windowHeight);
    AdLayout l;
    // The smart banner's heights on phones: short, ordinary and tall screens.
    float bannerHeight = h <= 400 ? 32 : h <= 720 ? 50 : 90;
    l.banner = {0, 0, w, bannerHeight};
    l.card = {0, 0, w, h};
    float button = std::max(48.0f, std::min(w, h) * 0.12f);
    float margin = button * 0.3f;
    l.close = {w - button - margin, margin, button, button};
    l.body = {w * 0.2f, h * 0.25f, w * 0.6f, h * 0.5f};
    return l;
}

}  // namespace pr::ads
