#pragma once
// The ad service: the one component that talks to the ad SDK.
//
// It starts the SDK once the consent answer is known, keeps a banner, an
// interstitial and a rewarded ad loaded, shows them when asked, reloads them
// after use and writes each SDK event to the log. The first copy (on the main
// menu) survives every scene load; a copy made when the menu loads again
// destroys itself. The three ad objects belong to the class, not to a copy.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/scene/Component.h"

namespace pr {

namespace ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdError;
struct Reward;
}  // namespace ads

template <class C>
struct ClassBinder;

/// Where a banner stands; declared for scenes, read by no operation.
enum class AMPosition { Top = 0, Bottom = 1 };
/// Whether the game wants the banner on screen.
enum class CustumBannerStatus { hide = 0, show = 1 };

class MobAdsNetwork : public Component {
public:
    std::string BannerID = "ca-app-pub-3940256099942544/6300978111";        ///< the banner's ad unit
    std::string RewardedVideoId = "ca-app-pub-3940256099942544/5224354917"; ///< the rewarded ad's unit
    std::string PackageName;                  ///< the store identifier RateUs opens
    std::vector<std::string> InterstitialIds; ///< interstitial units, used in turn
    int32_t interstitialCounter = -1;         ///< index of the interstitial last requested
    static std::shared_ptr<ads::BannerView> bannerView;         ///< the current banner, or none
    static std::shared_ptr<ads::InterstitialAd> interstitial;   ///< the current interstitial, or none
    static std::shared_ptr<ads::RewardedAd> rewardedAd;         ///< the current rewarded ad, or none
    static std::string outputMessage;         ///< a message slot nothing reads
    bool initialized = false;                 ///< the SDK said it is ready
    bool consentSet = false;                  ///< declared; nothing reads or writes it
    bool initializedCalled = false;           ///< declared; nothing reads or writes it
    bool bannerUsed = true;                   ///< the game shows banners
    bool intersitialUsed = true;              ///< the game shows interstitials
    bool rewardedAdUsed = true;               ///< the game offers rewarded ads
    static Ref<MobAdsNetwork> instance;       ///< the surviving ad service
    CustumBannerStatus custumBannerStatus = CustumBannerStatus::hide;  ///< the banner should be visible
    std::function<void()> successAction;      ///< runs when the user earns a reward
    std::function<void()> failAction;         ///< runs when a rewarded ad cannot be shown

    static void bind(ClassBinder<MobAdsNetwork>& b);
    /// Sets the message slot.
    static void OutputMessage(const std::string& message);

    /// Starts the SDK; does nothing once it is initialised.
    void InitializeAds();
    /// The request every load uses: keyword "game", "npa" = "1" without consent.
    ads::AdRequest CreateAdRequest();

    void loadBanner();
    void showBanner();
    void HideBanner();

    void LoadInterstitial(int id);
    /// The next id in rotation.
    void LoadInterstitial();
    void ShowInterstitial();

    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RemoveRewardedEvents();

    /// Opens the store app's page for PackageName.
    void RateUs();

    // Banner events.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const ads::AdError& args);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const ads::AdError& args);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Rewarded events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const ads::AdError& args);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const ads::AdError& args);
    void HandleRewardedAdClosed();
    void OnSuccess(const ads::Reward& reward);

    void awake() override;
    void start() override;

private:
    /// Subscribes (or unsubscribes) the five interstitial handlers on the current interstitial.
    void subscribeInterstitial(bool on);
    static void runAction(const std::function<void()>& action);

    bool initialising_ = false;  ///< InitializeAds asked the SDK, which has not answered yet
};

}  // namespace pr
