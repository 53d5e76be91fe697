#pragma once
// The ad test panel: a button for each operation of the ad service, and two
// labels counting the rewards earned and the rewarded ads that failed since
// the scene started. Opened by a grown-up from the settings panel.
#include <cstdint>

#include "platform/scene/Component.h"

namespace pr {

class Text;
template <class C>
struct ClassBinder;

class AdsCallingScript : public Component {
public:
    int32_t success = 0;     ///< rewards earned since the scene started
    int32_t fails = 0;       ///< rewarded ads that could not be shown since the scene started
    Ref<Text> successCount;  ///< shows `success`
    Ref<Text> failCOunt;     ///< shows `fails`

    static void bind(ClassBinder<AdsCallingScript>& b);

    /// Starts the ad service; both labels then read "0" (the counters keep counting on).
    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    /// A rewarded ad, counted on the labels when it is earned or fails.
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace pr
