#pragma once
// A full-screen ad that grants a reward when watched to the end of its
// countdown; closed early it grants nothing. Spent once shown.
#include "platform/ads/AdUnit.h"

namespace pr::ads {

class RewardedAd : public AdUnit {
public:
    RewardedAd(std::weak_ptr<AdSdk> sdk, std::string unitId);

    bool isLoaded() const { return state().loaded; }
    void show();

    AdEvent<Reward> earnedReward;
};

}  // namespace pr::ads
