/*
 * Passes the operations of the ad objects on to the SDK. Each one locks the weak link first, so
 * the SDK stays alive for the length of the call, and hands over the ad object itself, whose state
 * the SDK then updates. Once destroyed, an ad forwards nothing more.
 */
#include "platform/ads/AdUnit.h"

#include "platform/ads/AdSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"

namespace pr::ads {

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

AdUnit::AdUnit(std::weak_ptr<AdSdk> sdk, AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)), sdk_(std::move(sdk)) {}

void AdUnit::loadAd(const AdRequest& request) {
    if (auto s = sdk(); s && !state_.destroyed) s->load(*this, request);
}

void AdUnit::destroy() {
    if (state_.destroyed) return;
    // The SDK is called before the reset, so it still sees whether the ad was loaded or showing.
    // With the SDK gone the ad is marked destroyed all the same.
    if (auto s = sdk()) s->destroy(*this);
    state_ = AdUnitState{};
    // Has to follow the reset, because a fresh AdUnitState has this flag false.
    state_.destroyed = true;
}

BannerView::BannerView(std::weak_ptr<AdSdk> sdk, std::string unitId, AdSize size, AdPosition position)
    : AdUnit(std::move(sdk), AdFormat::Banner, std::move(unitId)), size_(size), position_(position) {}

void BannerView::show() {
    if (auto s = sdk(); s && !state().destroyed) s->show(*this);
}

void BannerView::hide() {
    if (auto s = sdk(); s && !state().destroyed) s->hide(*this);
}

InterstitialAd::InterstitialAd(std::weak_ptr<AdSdk> sdk, std::string unitId)
    : AdUnit(std::move(sdk), AdFormat::Interstitial, std::move(unitId)) {}

void InterstitialAd::show() {
    if (auto s = sdk(); s && !state().destroyed) s->show(*this);
}

RewardedAd::RewardedAd(std::weak_ptr<AdSdk> sdk, std::string unitId)
    : AdUnit(std::move(sdk), AdFormat::Rewarded, std::move(unitId)) {}

void RewardedAd::show() {
    if (auto s = sdk(); s && !state().destroyed) s->show(*this);
}

}  // namespace pr::ads
