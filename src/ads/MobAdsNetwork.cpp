#include "ads/MobAdsNetwork.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"

namespace pr {

std::shared_ptr<ads::BannerView> MobAdsNetwork::bannerView;
std::shared_ptr<ads::InterstitialAd> MobAdsNetwork::interstitial;
std::shared_ptr<ads::RewardedAd> MobAdsNetwork::rewardedAd;
std::string MobAdsNetwork::outputMessage;
Ref<MobAdsNetwork> MobAdsNetwork::instance("MobAdsNetwork.instance");

template <>
struct EnumRange<CustumBannerStatus> {
    static constexpr int first = 0, last = 1;
    static constexpr const char* meaning = "0 hide, 1 show";
};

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
PR_COMPONENT(MobAdsNetwork);

void MobAdsNetwork::OutputMessage(const std::string& message) { outputMessage = message; }

void MobAdsNetwork::awake() {}
void MobAdsNetwork::start() {}
void MobAdsNetwork::InitializeAds() {}
ads::AdRequest MobAdsNetwork::CreateAdRequest() { return ads::AdRequest::Builder().AddKeyword("game").Build(); }
void MobAdsNetwork::loadBanner() {}
void MobAdsNetwork::showBanner() {}
void MobAdsNetwork::HideBanner() {}
void MobAdsNetwork::LoadInterstitial(int id) {}
void MobAdsNetwork::LoadInterstitial() {}
void MobAdsNetwork::ShowInterstitial() {}
void MobAdsNetwork::CreateAndLoadRewardedAd() {}
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {}
void MobAdsNetwork::RemoveRewardedEvents() {}
void MobAdsNetwork::RateUs() {}
void MobAdsNetwork::HandleAdLoaded() {}
void MobAdsNetwork::HandleAdFailedToLoad(const ads::AdError& args) {}
void MobAdsNetwork::HandleAdOpened() {}
void MobAdsNetwork::HandleAdClosed() {}
void MobAdsNetwork::HandleAdLeftApplication() {}
void MobAdsNetwork::HandleInterstitialLoaded() {}
void MobAdsNetwork::HandleInterstitialFailedToLoad(const ads::AdError& args) {}
void MobAdsNetwork::HandleInterstitialOpened() {}
void MobAdsNetwork::HandleInterstitialClosed() {}
void MobAdsNetwork::HandleInterstitialLeftApplication() {}
void MobAdsNetwork::HandleRewardedAdLoaded() {}
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const ads::AdError& args) {}
void MobAdsNetwork::HandleRewardedAdOpening() {}
void MobAdsNetwork::HandleRewardedAdFailedToShow(const ads::AdError& args) {}
void MobAdsNetwork::HandleRewardedAdClosed() {}
void MobAdsNetwork::OnSuccess(const ads::Reward& reward) {}

}  // namespace pr
