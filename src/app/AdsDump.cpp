/*
 * Builds the JSON account of the ads from two sources: the ad service's static members, and the
 * SDK's journal reached through the engine. The journal's part is filled in even when there is no
 * ad service, so a reader can compare what the game holds with what the SDK recorded.
 */
#include "app/AdsDump.h"

#include "ads/MobAdsNetwork.h"
#include "platform/ads/AdJournal.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/engine/Engine.h"

namespace pr {

using json = nlohmann::json;

namespace {

// Takes null for an ad that does not exist: the same four keys are written, with false flags and a
// null unitId. The null tests come first so that state() is not called without an ad.
json format(const ads::AdUnit* ad) {
    json j;
    j["exists"] = ad != nullptr;
    j["loaded"] = ad && ad->state().loaded;
    j["showing"] = ad && ad->state().showing;
    j["unitId"] = ad ? json(ad->unitId()) : json(nullptr);
    return j;
}

json request(const ads::AdRecord& r) {
    json extras = json::object();
    for (const auto& [k, v] : r.extras) extras[k] = v;
    return {{"format", ads::formatName(r.format)}, {"unitId", r.unitId},       {"keywords", r.keywords},
            {"extras", extras},                    {"childDirected", r.childDirected}, {"contentRating", r.contentRating}};
}

}  // namespace

json adsDump(Engine& engine) {
    const ads::AdJournal& journal = engine.ads().journal();
    MobAdsNetwork* service = MobAdsNetwork::instance.get();
    json j;
    j["initialized"] = service && service->initialized;
    j["sdkInitialized"] = journal.initialized;
    // Null keeps a consent that was not set apart from one set to a false value.
    j["mediationConsent"] = journal.mediationConsent ? json(*journal.mediationConsent) : json(nullptr);
    j["pauseAppOnFullScreenAd"] = journal.pauseAppOnFullScreenAd;
    j["banner"] = format(MobAdsNetwork::bannerView.get());
    j["interstitial"] = format(MobAdsNetwork::interstitial.get());
    j["rewarded"] = format(MobAdsNetwork::rewardedAd.get());
    json requests = json::array();
    for (const ads::AdRecord& r : journal.requests) requests.push_back(request(r));
    j["requests"] = requests;
    // The positions in shows are fixed: 0 banner, 1 interstitial, 2 rewarded.
    j["shows"] = {{"banner", journal.shows[0]}, {"interstitial", journal.shows[1]}, {"rewarded", journal.shows[2]}};
    j["declined"] = journal.declined;
    return j;
}

}  // namespace pr
