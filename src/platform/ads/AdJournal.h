#pragma once
// What the game asked of the ad SDK in this run: the consent flag, every
// request with what it carried, and the shows per format.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdUnit.h"

namespace pr::ads {

struct AdRecord {
    AdFormat format;
    std::string unitId;
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
    bool childDirected;
    std::string contentRating;
};

struct AdJournal {
    bool initialized = false;
    /// The mediation adapter's GDPR consent flag; unset until the game sets it.
    std::optional<bool> mediationConsent;
    bool pauseAppOnFullScreenAd = false;
    std::vector<AdRecord> requests;
    /// Opened ads per format (AdFormat order).
    std::array<int, 3> shows{};
    /// Full-screen shows the policy declined.
    int declined = 0;
};

}  // namespace pr::ads
