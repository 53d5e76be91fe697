// What the ad SDK shows over the scene: a test banner strip at the top, or a
// full-screen test card with its close button (or the seconds until it comes)
// and, for a rewarded ad, its countdown.
#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/ads/AdOverlay.h"
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"

namespace pr {
namespace {

// Owners of the overlay's text textures (one texture a line of text).
const char kBannerText = 0, kCardTitle = 0, kCardUnit = 0, kCardCount = 0, kCloseText = 0;

void fill(DrawState& s, const ads::PixelRect& r, SDL_Color c) {
    SDL_SetRenderDrawColor(s.target, c.r, c.g, c.b, c.a);
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(s.target, &f);
}

/// A line of text centred on `centre`.
void text(DrawState& s, const void* owner, const std::string& line, int pixels, Vec2 centre, SDL_Color c) {
    const TextTexture& t = s.texts.get(owner, line, {pixels, 0, 0});
    if (!t.texture) return;
    SDL_FRect r{centre.x - t.width / 2.0f, centre.y - t.height / 2.0f, float(t.width), float(t.height)};
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_RenderCopyF(s.target, t.texture, nullptr, &r);
}

std::string seconds(double s) { return std::to_string(long(std::ceil(s))); }

void drawBanner(DrawState& s, const ads::AdOverlay& o, const ads::AdLayout& l) {
    fill(s, l.banner, {0x26, 0x32, 0x38, 0xff});
    int pixels = int(l.banner.h * 0.45f);
    text(s, &kBannerText, "Test Ad  " + o.bannerUnit, pixels, {l.banner.w / 2, l.banner.h / 2},
         {0xff, 0xd5, 0x4f, 0xff});
}

void drawCard(DrawState& s, const ads::AdOverlay& o, const ads::AdLayout& l) {
    fill(s, l.card, {0x10, 0x18, 0x20, 0xf0});
    fill(s, l.body, {0xf5, 0xf5, 0xf5, 0xff});
    float unit = l.body.h / 10;
    Vec2 mid{l.body.x + l.body.w / 2, l.body.y + l.body.h / 2};
    bool rewarded = o.cardFormat == ads::AdFormat::Rewarded;
    SDL_Color ink{0x26, 0x32, 0x38, 0xff};
    text(s, &kCardTitle, rewarded ? "Test rewarded ad" : "Test interstitial", int(unit * 1.2f),
         {mid.x, mid.y - unit * 2}, ink);
    text(s, &kCardUnit, o.cardUnit, int(unit * 0.6f), {mid.x, mid.y}, ink);
    if (rewarded)
        text(s, &kCardCount, o.rewardIn > 0 ? "Reward in " + seconds(o.rewardIn) + " s" : "Reward earned",
             int(unit * 0.9f), {mid.x, mid.y + unit * 2}, ink);
    // The close button, or the seconds until it comes, in the same place.
    bool closable = o.closeIn <= 0;
    if (closable) fill(s, l.close, {0x60, 0x6a, 0x70, 0xff});
    text(s, &kCloseText, closable ? "X" : seconds(o.closeIn), int(l.close.h * 0.6f),
         {l.close.x + l.close.w / 2, l.close.y + l.close.h / 2}, {0xff, 0xff, 0xff, 0xff});
}

}  // namespace

void drawAds(DrawState& s, const ads::AdOverlay& o) {
    if (!o.banner && !o.card) return;
    ads::AdLayout l = ads::AdLayout::of(int(s.camera.width), int(s.camera.height));
    if (o.banner && !o.card) drawBanner(s, o, l);
    if (o.card) drawCard(s, o, l);
}

}  // namespace pr
