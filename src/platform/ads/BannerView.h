#pragma once
// A banner view: a strip that shows an ad at its position once loaded.
// A new banner view is visible as soon as it has loaded, until hidden.
#include "platform/ads/AdUnit.h"

namespace pr::ads {

/// The adaptive size a phone's banner takes: the screen's width and a height
/// that follows the screen's (32, 50 or 90 pixels).
enum class AdSize { SmartBanner };
enum class AdPosition { Top, Bottom };

class BannerView : public AdUnit {
public:
    BannerView(std::weak_ptr<AdSdk> sdk, std::string unitId, AdSize size, AdPosition position);

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    void show();
    void hide();

private:
    AdSize size_;
    AdPosition position_;
};

}  // namespace pr::ads
