#pragma once
// What the three ad formats share: an ad-unit id, the state the SDK keeps for
// it and the events it raises. The formats (BannerView.h, InterstitialAd.h,
// RewardedAd.h) add their own operations.
//
// An ad object is made by the game and keeps only a weak link to the SDK, so
// one that outlives the engine (held by class-wide state) does nothing.
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace pr::ads {

class AdSdk;

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* formatName(AdFormat f);

/// What the SDK knows of one ad object; only the SDK changes it.
struct AdUnitState {
    bool loading = false;
    bool loaded = false;
    bool showing = false;   ///< a banner on screen, a full-screen card open
    bool visible = true;    ///< banners: drawn once loaded (a new banner view is visible until hidden)
    bool destroyed = false;
};

class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    /// An ad of `sdk` (held weakly).
    AdUnit(std::weak_ptr<AdSdk> sdk, AdFormat format, std::string unitId);
    virtual ~AdUnit() = default;
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    const AdUnitState& state() const { return state_; }
    /// The SDK's side: the state it keeps.
    AdUnitState& sdkState() { return state_; }

    /// Asks for an ad with `request`; loaded or failedToLoad follows in a later frame.
    void loadAd(const AdRequest& request);
    /// Ends the ad: it leaves the screen, and none of its pending events is raised.
    void destroy();

    AdEvent<> loaded;
    AdEvent<AdError> failedToLoad;
    AdEvent<> opening;
    AdEvent<> closed;
    AdEvent<AdError> failedToShow;  ///< full-screen formats
    AdEvent<> leftApplication;      ///< the ad was tapped (on the desktop nothing opens)

protected:
    std::shared_ptr<AdSdk> sdk() const { return sdk_.lock(); }

private:
    AdFormat format_;
    std::string unitId_;
    AdUnitState state_;
    std::weak_ptr<AdSdk> sdk_;
};

}  // namespace pr::ads
