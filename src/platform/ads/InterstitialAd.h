#pragma once
// A full-screen ad shown between two moments of play. It is spent once
// shown (or once its show failed): a new one is loaded for the next time.
#include "platform/ads/AdUnit.h"

namespace pr::ads {

class InterstitialAd : public AdUnit {
public:
    InterstitialAd(std::weak_ptr<AdSdk> sdk, std::string unitId);

    bool isLoaded() const { return state().loaded; }
    /// Opens the card; opening (or failedToShow) follows in a later frame.
    void show();
};

}  // namespace pr::ads
