/*
 * Passes the panel's button presses on to the one shared MobAdsNetwork and counts how its rewarded
 * ads end. The service must have woken before any of these methods run, since its awake sets the
 * instance they use. Both labels must be assigned, because they are written without a check.
 */
#include "ads/AdsCallingScript.h"

#include <string>

#include "ads/MobAdsNetwork.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Text.h"

namespace pr {

void AdsCallingScript::bind(ClassBinder<AdsCallingScript>& b) {
    b.field("success", &AdsCallingScript::success)
        .field("fails", &AdsCallingScript::fails)
        .field("successCount", &AdsCallingScript::successCount)
        .field("failCOunt", &AdsCallingScript::failCOunt)
        .method("InitializeAds", &AdsCallingScript::InitializeAds)
        .method("ShowIntersitial", &AdsCallingScript::ShowIntersitial)
        .method("ShowBanner", &AdsCallingScript::ShowBanner)
        .method("HideBanner", &AdsCallingScript::HideBanner)
        .method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd)
        .method("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull)
        .method("RewardFailed", &AdsCallingScript::RewardFailed);
}

void AdsCallingScript::InitializeAds() {
    MobAdsNetwork::instance->InitializeAds();
    // Only the text is reset: after three rewards the label reads "0", and the next reward makes
    // it "4".
    successCount->text = "0";
    failCOunt->text = "0";
}

void AdsCallingScript::ShowIntersitial() { MobAdsNetwork::instance->ShowInterstitial(); }

void AdsCallingScript::ShowBanner() { MobAdsNetwork::instance->showBanner(); }

void AdsCallingScript::HideBanner() { MobAdsNetwork::instance->HideBanner(); }

void AdsCallingScript::ShowRewardedAd() {
    // The ad service keeps these past this panel's scene: they reach the panel
    // only while it lives, each as a handler of its own.
    Ref<AdsCallingScript> self = refOf(*this);
    // Captures by value because the success action runs after this call has returned. The failure
    // action may also run at once, before ShowRewardedAd returns, when no ad is ready.
    auto call = [self](const char* name, void (AdsCallingScript::*method)()) {
        return [self, name, method] {
            if (AdsCallingScript* panel = self.get()) guarded(*panel, name, [&] { (panel->*method)(); });
        };
    };
    MobAdsNetwork::instance->ShowRewardedAd(call("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull),
                                            call("RewardFailed", &AdsCallingScript::RewardFailed));
}

void AdsCallingScript::RewardSuccessfull() {
    success += 1;
    successCount->text = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
    fails += 1;
    failCOunt->text = std::to_string(fails);
}

}  // namespace pr
