/*
 * Runs the game's banner, interstitial and rewarded ads from one component that survives scene
 * loads. InitializeAds passes the stored consent to the SDK, whose answer starts the first load of
 * each ad kind in use. From then on the ads' events drive the cycle: a closed interstitial or
 * rewarded ad is replaced by a freshly loaded one, and a loaded banner is shown or hidden as last
 * asked. The ads are static and shared, and each new one gets its handlers before its load begins.
 * Handlers are attached and removed by name, so the two sides must agree.
 */
#include "ads/MobAdsNetwork.h"

#include "platform/ads/AdSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Registry.h"
#include "shell/PrefKeys.h"

namespace pr {

std::shared_ptr<ads::BannerView> MobAdsNetwork::bannerView;
std::shared_ptr<ads::InterstitialAd> MobAdsNetwork::interstitial;
std::shared_ptr<ads::RewardedAd> MobAdsNetwork::rewardedAd;
std::string MobAdsNetwork::outputMessage;
// Set by the first component to wake; other classes reach the service through it.
Ref<MobAdsNetwork> MobAdsNetwork::instance("MobAdsNetwork.instance");

// Limits the bound custumBannerStatus field to the two values the enum has.
template <>
struct EnumRange<CustumBannerStatus> {
    static constexpr int first = 0, last = 1;
    static constexpr const char* meaning = "0 hide, 1 show";
};

// LoadInterstitial is overloaded, so the cast is needed to pick the version without parameters,
// the only one bound by name.
void MobAdsNetwork::bind(ClassBinder<MobAdsNetwork>& b) {
    b.field("BannerID", &MobAdsNetwork::BannerID)
        .field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId)
        .field("PackageName", &MobAdsNetwork::PackageName)
        .field("InterstitialIds", &MobAdsNetwork::InterstitialIds)
        .field("interstitialCounter", &MobAdsNetwork::interstitialCounter)
        .field("initialized", &MobAdsNetwork::initialized)
        .field("consentSet", &MobAdsNetwork::consentSet)
        .field("initializedCalled", &MobAdsNetwork::initializedCalled)
        .field("bannerUsed", &MobAdsNetwork::bannerUsed)
        .field("intersitialUsed", &MobAdsNetwork::intersitialUsed)
        .field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed)
        .field("custumBannerStatus", &MobAdsNetwork::custumBannerStatus)
        .classState(&MobAdsNetwork::bannerView)
        .classState(&MobAdsNetwork::interstitial)
        .classState(&MobAdsNetwork::rewardedAd)
        .classState(&MobAdsNetwork::outputMessage)
        .classState(&MobAdsNetwork::instance)
        .method("InitializeAds", &MobAdsNetwork::InitializeAds)
        .method("loadBanner", &MobAdsNetwork::loadBanner)
        .method("showBanner", &MobAdsNetwork::showBanner)
        .method("HideBanner", &MobAdsNetwork::HideBanner)
        .method("LoadInterstitial", static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial))
        .method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial)
        .method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd)
        .method("RemoveRewardedEvents", &MobAdsNetwork::RemoveRewardedEvents)
        .method("RateUs", &MobAdsNetwork::RateUs);
}

void MobAdsNetwork::OutputMessage(const std::string& message) { outputMessage = message; }

void MobAdsNetwork::awake() {
    if (instance.valid()) {
        // A copy from a later load of the menu: the survivor keeps its ads.
        destroy(gameObject());
        // Leaving here keeps instance on the survivor rather than on an object about to go.
        return;
    }
    tree().keepAcrossLoads(gameObject());
    instance = refOf(*this);
}

void MobAdsNetwork::start() {
    // Asks the survivor's flag, not this object's own, so the package name is not reported again
    // once the ads are running.
    if (instance->initialized) return;
    if (PackageName == "")
        Log::error("Enter a valid package name in inspector view!");
    else
        Log::info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::InitializeAds() {
    // The SDK answers in a later frame: a second call before then (the consent
    // panel and the settings panel both start at the menu's start) must not
    // initialise twice.
    if (initialized || initialising_) return;
    // Guards the wait for the SDK's answer; in the callback the initialized flag takes over.
    initialising_ = true;
    PrefStore& prefs = service<PrefStore>();
    // A missing key counts as no consent, and so does any stored value other than 1.
    bool consent = prefs.hasKey(PrefKeys::ConsentSet) && prefs.getInt(PrefKeys::ConsentSet) == 1;
    ads::AdSdk& sdk = service<ads::AdSdk>();
    // Consent is handed over before the SDK starts, ahead of any ad request.
    sdk.setMediationConsent(consent);
    sdk.initialize(*this, "InitializeAds", [this] {
        initialising_ = false;
        initialized = true;
        // Starts the rotation at the first id. The counter is set to 0 below to match, whatever
        // value the scene gave it, so the next load takes id 1.
        if (intersitialUsed) LoadInterstitial(0);
        if (bannerUsed) loadBanner();
        if (rewardedAdUsed) CreateAndLoadRewardedAd();
        interstitialCounter = 0;
        service<ads::AdSdk>().setPauseAppOnFullScreenAd(true);
    });
}

// Reads the consent afresh for each request, so a changed choice applies from the next load on.
// Without a stored 1 the request carries npa=1, the AdMob extra that asks for non-personalised
// ads.
ads::AdRequest MobAdsNetwork::CreateAdRequest() {
    int32_t consent = service<PrefStore>().getInt(PrefKeys::ConsentSet);
    ads::AdRequest::Builder b;
    b.AddKeyword("game");
    if (consent != 1) b.AddExtra("npa", "1");
    return b.Build();
}

// Banner

void MobAdsNetwork::loadBanner() {
    // The old banner is destroyed explicitly before its pointer is replaced.
    if (bannerView) bannerView->destroy();
    bannerView = std::make_shared<ads::BannerView>(service<ads::AdSdk>().weak_from_this(), BannerID, ads::AdSize::SmartBanner, ads::AdPosition::Top);
    // Handlers go on before loadAd so that no event of this load can be missed.
    bannerView->loaded.subscribe(*this, "HandleAdLoaded", [this] { HandleAdLoaded(); });
    bannerView->failedToLoad.subscribe(*this, "HandleAdFailedToLoad",
                                       [this](const ads::AdError& e) { HandleAdFailedToLoad(e); });
    bannerView->opening.subscribe(*this, "HandleAdOpened", [this] { HandleAdOpened(); });
    bannerView->closed.subscribe(*this, "HandleAdClosed", [this] { HandleAdClosed(); });
    bannerView->leftApplication.subscribe(*this, "HandleAdLeftApplication", [this] { HandleAdLeftApplication(); });
    bannerView->loadAd(CreateAdRequest());
}

// The wish is recorded even when there is no banner to show yet. If a load starts here, or is
// still running, HandleAdLoaded reads the status and carries the wish out.
void MobAdsNetwork::showBanner() {
    custumBannerStatus = CustumBannerStatus::show;
    if (bannerView)
        bannerView->show();
    else if (initialized && bannerUsed)
        loadBanner();
}

void MobAdsNetwork::HideBanner() {
    custumBannerStatus = CustumBannerStatus::hide;
    if (bannerView) bannerView->hide();
}

// Applies the latest wish: if HideBanner was called while the banner was loading, it is hidden on
// arrival. bannerView is already set by now, so showBanner shows it and does not load another.
void MobAdsNetwork::HandleAdLoaded() {
    if (custumBannerStatus == CustumBannerStatus::show)
        showBanner();
    else
        HideBanner();
    Log::info("HandleAdLoaded event received");
}

void MobAdsNetwork::HandleAdFailedToLoad(const ads::AdError& args) {
    Log::info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void MobAdsNetwork::HandleAdOpened() { Log::info("HandleAdOpened event received"); }

void MobAdsNetwork::HandleAdClosed() { Log::info("HandleAdClosed event received"); }

void MobAdsNetwork::HandleAdLeftApplication() { Log::info("HandleAdLeftApplication event received"); }

// Interstitial

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) {
        // The rotation has nothing to walk: without this it would call itself for ever.
        Log::error("No interstitial is loaded: InterstitialIds is empty");
        return;
    }
    // An id outside the list moves the rotation on instead. With three ids, 3 or -1 ends up here;
    // the other overload then passes a valid index, so the two calls do not go round in circles.
    // The negative test must precede the cast, which would turn -1 into a huge number.
    if (id < 0 || size_t(id) >= InterstitialIds.size()) {
        LoadInterstitial();
        return;
    }
    if (interstitial) interstitial->destroy();
    interstitial = std::make_shared<ads::InterstitialAd>(service<ads::AdSdk>().weak_from_this(), InterstitialIds[size_t(id)]);
    // Works on the static interstitial, so it must follow the assignment, and it precedes loadAd
    // so that the handlers are in place.
    subscribeInterstitial(true);
    interstitial->loadAd(CreateAdRequest());
}

// Steps to the next id and wraps at the end: with three ids the counter goes 0, 1, 2, 0. With a
// single id it steps to 1, is reset and loads the same id again. A negative counter, possible
// because the field is bound, also restarts at 0.
void MobAdsNetwork::LoadInterstitial() {
    interstitialCounter += 1;
    if (interstitialCounter >= 0 && size_t(interstitialCounter) < InterstitialIds.size()) {
        LoadInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        LoadInterstitial(0);
    }
}

// When no ad is ready nothing is shown this time; the next id is loaded for a later call, provided
// the device reports reachability 1 or 2 and the SDK has answered.
void MobAdsNetwork::ShowInterstitial() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    int reach = service<Device>().internetReachability();
    if ((reach == 1 || reach == 2) && initialized) LoadInterstitial();
}

// Adds or removes the full set of handlers on the current ad, which must not be null. A handler
// added to one half needs its line in the other, under the same name.
void MobAdsNetwork::subscribeInterstitial(bool on) {
    ads::InterstitialAd& ad = *interstitial;
    if (!on) {
        ad.loaded.unsubscribe(*this, "HandleInterstitialLoaded");
        ad.failedToLoad.unsubscribe(*this, "HandleInterstitialFailedToLoad");
        ad.opening.unsubscribe(*this, "HandleInterstitialOpened");
        ad.closed.unsubscribe(*this, "HandleInterstitialClosed");
        ad.leftApplication.unsubscribe(*this, "HandleInterstitialLeftApplication");
        return;
    }
    ad.loaded.subscribe(*this, "HandleInterstitialLoaded", [this] { HandleInterstitialLoaded(); });
    ad.failedToLoad.subscribe(*this, "HandleInterstitialFailedToLoad",
                              [this](const ads::AdError& e) { HandleInterstitialFailedToLoad(e); });
    ad.opening.subscribe(*this, "HandleInterstitialOpened", [this] { HandleInterstitialOpened(); });
    ad.closed.subscribe(*this, "HandleInterstitialClosed", [this] { HandleInterstitialClosed(); });
    ad.leftApplication.subscribe(*this, "HandleInterstitialLeftApplication",
                                 [this] { HandleInterstitialLeftApplication(); });
}

void MobAdsNetwork::HandleInterstitialLoaded() { Log::info("HandleInterstitialLoaded event received"); }

// Does not try again by itself; a later ShowInterstitial can start the next load.
void MobAdsNetwork::HandleInterstitialFailedToLoad(const ads::AdError& args) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + args.message);
    if (interstitial) subscribeInterstitial(false);
}

void MobAdsNetwork::HandleInterstitialOpened() { Log::info("HandleInterstitialOpened event received"); }

void MobAdsNetwork::HandleInterstitialClosed() {
    Log::info("HandleInterstitialClosed event received");
    // Must come before LoadInterstitial, which replaces the ad: afterwards this would strip the
    // handlers from the new one.
    if (interstitial) subscribeInterstitial(false);
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication() {
    Log::info("HandleInterstitialLeftApplication event received");
}

// Rewarded

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    // The previous rewarded ad is let go, not destroyed: its card, if open, stays.
    rewardedAd = std::make_shared<ads::RewardedAd>(service<ads::AdSdk>().weak_from_this(), RewardedVideoId);
    ads::RewardedAd& ad = *rewardedAd;
    // RemoveRewardedEvents must list the same six names as the subscriptions here.
    ad.loaded.subscribe(*this, "HandleRewardedAdLoaded", [this] { HandleRewardedAdLoaded(); });
    ad.failedToLoad.subscribe(*this, "HandleRewardedAdFailedToLoad",
                              [this](const ads::AdError& e) { HandleRewardedAdFailedToLoad(e); });
    ad.opening.subscribe(*this, "HandleRewardedAdOpening", [this] { HandleRewardedAdOpening(); });
    ad.failedToShow.subscribe(*this, "HandleRewardedAdFailedToShow",
                              [this](const ads::AdError& e) { HandleRewardedAdFailedToShow(e); });
    ad.earnedReward.subscribe(*this, "OnSuccess", [this](const ads::Reward& r) { OnSuccess(r); });
    ad.closed.subscribe(*this, "HandleRewardedAdClosed", [this] { HandleRewardedAdClosed(); });
    ad.loadAd(CreateAdRequest());
}

// Stores both actions, replacing those of an earlier call. With a loaded ad the outcome arrives
// later through OnSuccess or HandleRewardedAdFailedToShow; otherwise Fail runs before this
// returns, even if a new ad has just begun loading for a later call.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Read before the possible reload, which would make the pointer non-null and the message below
    // appear on a first request too.
    bool existed = rewardedAd != nullptr;
    int reach = service<Device>().internetReachability();
    if ((reach == 1 || reach == 2) && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
    runAction(failAction);
    if (existed) Log::info("Rewarded ad is not ready yet");
}

// Acts on whichever ad rewardedAd holds now, so callers run it before creating the next one.
void MobAdsNetwork::RemoveRewardedEvents() {
    if (!rewardedAd) return;
    ads::RewardedAd& ad = *rewardedAd;
    ad.loaded.unsubscribe(*this, "HandleRewardedAdLoaded");
    ad.failedToLoad.unsubscribe(*this, "HandleRewardedAdFailedToLoad");
    ad.opening.unsubscribe(*this, "HandleRewardedAdOpening");
    ad.failedToShow.unsubscribe(*this, "HandleRewardedAdFailedToShow");
    ad.earnedReward.unsubscribe(*this, "OnSuccess");
    ad.closed.unsubscribe(*this, "HandleRewardedAdClosed");
}

void MobAdsNetwork::HandleRewardedAdLoaded() { Log::info("RewardedAdLoaded event received"); }

// The failed ad stays in place without handlers; the next ShowRewardedAd that finds it not loaded
// creates another.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const ads::AdError& args) {
    RemoveRewardedEvents();
    Log::info("RewardedAdFailedToLoad event received with message: " + args.message);
}

void MobAdsNetwork::HandleRewardedAdOpening() { Log::info("RewardedAdOpening event received"); }

void MobAdsNetwork::HandleRewardedAdFailedToShow(const ads::AdError& args) {
    RemoveRewardedEvents();
    // The caller hears of the failure before the replacement ad is created.
    runAction(failAction);
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdFailedToShow event received with message: " + args.message);
}

// Runs neither action: an earned reward is reported by OnSuccess alone. Closing only prepares the
// next ad.
void MobAdsNetwork::HandleRewardedAdClosed() {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdClosed event received");
}

// The reward's contents are not used; each event counts as one success.
void MobAdsNetwork::OnSuccess(const ads::Reward& reward) { runAction(successAction); }

void MobAdsNetwork::runAction(const std::function<void()>& action) {
    // No callback given is nothing to run, not a fault.
    if (action) action();
}

// The market scheme opens the Android store's page for PackageName, so that field must hold the
// game's real id.
void MobAdsNetwork::RateUs() { service<Device>().openURL("market://details?id=" + PackageName); }

}  // namespace pr
