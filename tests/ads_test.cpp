// The ad service on the simulated ad SDK: initialisation, requests, the
// banner's visibility, the interstitial rotation, rewarded ads, every failure,
// the family-safe policy, the full-screen cards and scene switches.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdmobMediation.h"
#include "ads/AdsCallingScript.h"
#include "ads/MobAdsNetwork.h"
#include "app/AdsDump.h"
#include "platform/ads/AdJournal.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/PanelSwitch.h"
#include "platform/ui/Text.h"
#include "support/ProgramTypes.h"
#include "support/DragFixture.h"
#include "support/GameStart.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

using ads::AdFormat;

// Three different ids, so that both the order of the rotation and its wrap from the last id to the
// first can be read from the recorded requests.
const std::vector<std::string> kIds = {"unit/i0", "unit/i1", "unit/i2"};
// Quick and without the policy's waits, unless a test says otherwise.
const char* kQuick = "first-ad=0,ad-gap=0,init=0.1,latency=0.1,reward=1,close=2";

// Runs the ad service against three small scenes, loaded by index: 0 is Menu with the service and
// a panel, 1 is Level_1 with a panel but no service, 2 is Level_2 with an empty canvas. Tests that
// switch scenes rely on this order. net() goes through the static instance, so it still finds the
// service after Menu has gone, while calls() finds the panel of the scene that is open now.
class AdsTest : public DragTest {
protected:
    /// The ad test panel with its two labels, and a button under the middle of the window.
    static json panel() {
        json labels = json::array({obj("S", {{"components", {{{"type", "Text"}, {"text", "-"}}}}}),
                                   obj("F", {{"components", {{{"type", "Text"}, {"text", "-"}}}}})});
        // A tap on this button calls RewardFailed and so raises the panel's fail count by one.
        // That makes the count a probe: it tells whether a tap reached the scene or was taken by
        // an ad lying over it.
        json behind = obj("Behind", {{"rect", {{"sizeDelta", {600, 600}}}},
                                     {"components",
                                      {{{"type", "Image"}},
                                       {{"type", "Button"},
                                        {"onClick", {{{"target", "Canvas/Panel"}, {"component", "AdsCallingScript"},
                                                      {"method", "RewardFailed"}}}}}}}});
        labels.push_back(behind);
        return obj("Panel", {{"components",
                              {{{"type", "AdsCallingScript"}, {"successCount", "Canvas/Panel/S"},
                                {"failCOunt", "Canvas/Panel/F"}}}},
                             {"children", labels}});
    }
    // Sets only the interstitial ids; banner and rewarded requests go out with the ids the
    // component already has. An empty list is allowed and is used to test the missing-id error.
    json service(std::vector<std::string> ids = kIds) {
        return obj("AdService", {{"components",
                                  {{{"type", "MobAdsNetwork"}, {"PackageName", "com.playroom.kids"},
                                    {"InterstitialIds", ids}},
                                   {{"type", "AdmobMediation"}}}}});
    }
    void startAds(const std::string& settings = kQuick, std::vector<std::string> ids = kIds,
                  std::optional<int> consent = std::nullopt) {
        // The ad settings and the stored consent are put in place before start, so the scenes
        // begin with them. Without a consent argument nothing is written, which leaves the key
        // absent rather than 0.
        adSettings = settings;
        if (consent) prefs.write("prefs.json", json{{"ConsentSet", *consent}}.dump());
        start({scene("Menu", {registry(), service(ids), canvas({panel()})}), scene("Level_1", {canvas({panel()})}),
               scene("Level_2", {canvas({})})});
    }

    MobAdsNetwork& net() { return *MobAdsNetwork::instance; }
    AdsCallingScript& calls() { return *find("Canvas/Panel").getComponent<AdsCallingScript>(); }
    std::string label(const char* which) { return find(std::string("Canvas/Panel/") + which).getComponent<Text>()->text; }
    const ads::AdJournal& journal() { return engine->ads().journal(); }
    ads::AdOverlay overlay() { return engine->ads().overlay(); }
    std::vector<std::string> requested(AdFormat f) {
        std::vector<std::string> out;
        for (const auto& r : journal().requests)
            if (r.format == f) out.push_back(r.unitId);
        return out;
    }
    // Counts whole lines that match exactly. A line with one more or one different character
    // counts as 0, so a failed expectation may mean changed wording as well as a missing event.
    int logged(const std::string& line) {
        std::vector<std::string> lines = infos();
        return int(std::count(lines.begin(), lines.end(), line));
    }
    void seconds(double s) { engine->runSeconds(s); }
    // With kQuick, start-up takes 0.1 s and an answer another 0.1 s, so half a second also leaves
    // the first ads loaded. A longer latency setting leaves them still loading. A failed ASSERT
    // here ends only this helper, not the test that called it.
    void initialise() {
        net().InitializeAds();
        seconds(0.5);
        ASSERT_TRUE(net().initialized);
    }
    // Taken from the layout for the current window size, so taps still hit the button if the
    // window changes. The point is the corner plus half the width and height.
    Vec2 closeButton() {
        ads::AdLayout l = ads::AdLayout::of(engine->windowWidth(), engine->windowHeight());
        return {l.close.x + l.close.w / 2, l.close.y + l.close.h / 2};
    }
    // Half of 1920 by 1080. Unlike closeButton, this does not follow the window's size.
    Vec2 middle() { return {960, 540}; }
};

// Calls come twice in one frame, again a frame later, and once more after initialisation is done.
// Since initialising also asks for one ad of each format, a second run would show as a second
// request.
TEST_F(AdsTest, InitializeAdsFromSeveralCallersInitialisesOnce) {
    startAds();
    // The consent panel and the settings panel both start the service at the menu's start.
    net().InitializeAds();
    net().InitializeAds();
    frames(1);
    net().InitializeAds();
    seconds(1);
    net().InitializeAds();
    seconds(1);
    EXPECT_TRUE(net().initialized);
    EXPECT_EQ(requested(AdFormat::Interstitial), std::vector<std::string>{"unit/i0"});
    EXPECT_EQ(requested(AdFormat::Banner).size(), 1u);
    EXPECT_EQ(requested(AdFormat::Rewarded).size(), 1u);
    // The counter holds the index of the id requested last, not of the next one, so it is still 0
    // after the first load.
    EXPECT_EQ(net().interstitialCounter, 0);
    EXPECT_TRUE(journal().pauseAppOnFullScreenAd);
}

TEST_F(AdsTest, NothingAnswersInsideTheCallThatAskedNorBeforeItsTime) {
    startAds("first-ad=0,ad-gap=0,init=2,latency=0");
    net().InitializeAds();
    frames(1);
    EXPECT_FALSE(net().initialized);  // a slow start: the frames go on without it
    // One frame plus 1.9 s stays short of init=2; the further 0.2 s below takes the clock to about
    // 2.1 s and past it.
    seconds(1.9);
    EXPECT_FALSE(net().initialized);
    seconds(0.2);
    EXPECT_TRUE(net().initialized);
    // Initialising has loaded a banner of its own, which can log the same line. Clearing the log
    // first makes the counts below speak only of the load that follows.
    Log::clearCaptured();
    net().loadBanner();  // no latency at all still answers in a later frame
    EXPECT_EQ(logged("HandleAdLoaded event received"), 0);
    frames(1);
    EXPECT_EQ(logged("HandleAdLoaded event received"), 1);
}

// An empty stored value means that no consent key is written at all, which differs from a stored
// 0.
struct ConsentCase {
    std::optional<int> stored;
    bool personalised;
};

class AdsConsent : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AdsConsent, NonPersonalisedUnlessConsentIsOneAndEveryRequestChildDirected) {
    const ConsentCase& c = GetParam();
    startAds(kQuick, kIds, c.stored);
    initialise();
    net().LoadInterstitial();
    ASSERT_EQ(journal().mediationConsent, std::optional<bool>(c.personalised));
    // Three requests come from initialising, one per format, and the fourth from the
    // LoadInterstitial call above. A later load must carry the same consent and policy marks as
    // the first ones.
    ASSERT_EQ(journal().requests.size(), 4u);
    for (const ads::AdRecord& r : journal().requests) {
        EXPECT_EQ(r.keywords, std::vector<std::string>{"game"});
        using Extras = std::vector<std::pair<std::string, std::string>>;
        Extras npa{{"npa", "1"}};
        // Personalised requests carry no extras at all. For a stored 0 the list must be exactly
        // npa=1; for a stored 1 it must be empty, not npa=0.
        EXPECT_EQ(r.extras, c.personalised ? Extras() : npa);
        // The family-safe policy, whatever the consent.
        EXPECT_TRUE(r.childDirected) << r.unitId;
        EXPECT_EQ(r.contentRating, "G");
    }
}

// The values 2 and -1 tell a check for exactly 1 apart from a check for non-zero or for positive,
// which 0 and 1 alone could not do.
INSTANTIATE_TEST_SUITE_P(Stored, AdsConsent,
                         ::testing::Values(ConsentCase{std::nullopt, false}, ConsentCase{0, false},
                                           ConsentCase{1, true}, ConsentCase{2, false}, ConsentCase{-1, false}));

// Before initialisation showBanner leaves only its wish in custumBannerStatus. The banner that
// initialising loads then appears by that wish, without a second call, and HideBanner takes it
// away at once.
TEST_F(AdsTest, ABannerAskedForBeforeInitialisationShowsOnceLoaded) {
    startAds();
    net().showBanner();
    EXPECT_EQ(net().custumBannerStatus, CustumBannerStatus::show);
    EXPECT_EQ(MobAdsNetwork::bannerView, nullptr);  // nothing loads before the SDK is ready
    EXPECT_TRUE(journal().requests.empty());
    initialise();
    seconds(0.5);
    EXPECT_TRUE(overlay().banner);
    EXPECT_EQ(overlay().bannerUnit, net().BannerID);
    EXPECT_EQ(logged("HandleAdLoaded event received"), 1);
    net().HideBanner();
    EXPECT_FALSE(overlay().banner);
}

TEST_F(AdsTest, ABannerNotAskedForStaysHiddenWhenItLoads) {
    startAds();
    initialise();
    seconds(0.5);
    // Checked first, so that the missing strip below cannot be put down to a banner that is still
    // loading.
    ASSERT_TRUE(MobAdsNetwork::bannerView->state().loaded);
    EXPECT_FALSE(overlay().banner);
    net().showBanner();
    EXPECT_TRUE(overlay().banner);
}

TEST_F(AdsTest, InterstitialsWalkTheIdsInOrderAndWrap) {
    startAds();
    initialise();
    // Initialising has already taken i0, so these four calls take i1, i2, i0 and i1. That leaves
    // the counter at 1, and the out-of-range call further down moves it on to 2.
    for (int i = 0; i < 4; ++i) net().LoadInterstitial();
    EXPECT_EQ(requested(AdFormat::Interstitial),
              (std::vector<std::string>{"unit/i0", "unit/i1", "unit/i2", "unit/i0", "unit/i1"}));
    EXPECT_EQ(net().interstitialCounter, 1);
    net().LoadInterstitial(7);  // beyond the list: the next in rotation
    EXPECT_EQ(requested(AdFormat::Interstitial).back(), "unit/i2");
}

TEST_F(AdsTest, NoInterstitialIdsLoadNothingAndSayWhyOnce) {
    startAds(kQuick, {});
    initialise();
    EXPECT_TRUE(requested(AdFormat::Interstitial).empty());
    EXPECT_EQ(requested(AdFormat::Banner).size(), 1u);  // the rest starts as usual
    EXPECT_EQ(errors(), std::vector<std::string>{"No interstitial is loaded: InterstitialIds is empty"});
    // Asking to show without any id logs one more error, so the errors come per attempt and are
    // not held back after the first.
    net().ShowInterstitial();
    EXPECT_EQ(errors().size(), 2u);
}

// Expected results for pressing the rewarded button while no ad is ready. The load count is per
// press, so the test doubles it for its two presses.
struct RewardedCase {
    const char* name;
    bool initialised;  // an ad object exists (still loading)
    // The value handed to the device: 0 is offline, 1 a carrier network, and 2 is used by the
    // online case.
    int reachability;
    int newLoads;
    bool notReadyLine;
};

class AdsRewardedNotReady : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdsRewardedNotReady, FailsAtOnceAndReloadsOnlyWhenReachable) {
    const RewardedCase& c = GetParam();
    // An answer would take 30 s, far longer than the test runs, so after initialising there is an
    // ad object that stays in loading.
    startAds("first-ad=0,ad-gap=0,init=0.1,latency=30");
    if (c.initialised) initialise();
    engine->device().setInternetReachability(c.reachability);
    // Where the service was initialised, one rewarded request has already gone out; subtracting it
    // leaves only those the presses caused.
    size_t before = requested(AdFormat::Rewarded).size();
    Log::clearCaptured();
    calls().ShowRewardedAd();
    calls().ShowRewardedAd();
    EXPECT_EQ(calls().fails, 2);  // one per press
    EXPECT_EQ(label("F"), "2");
    EXPECT_EQ(requested(AdFormat::Rewarded).size() - before, size_t(2 * c.newLoads));
    EXPECT_EQ(logged("Rewarded ad is not ready yet"), c.notReadyLine ? 2 : 0);
}

// Without an ad object a press only fails, online or not: no request and no log line. With one
// still loading the line is logged, but a new request depends on the network: two presses give 2
// on a carrier and 0 offline.
INSTANTIATE_TEST_SUITE_P(Cases, AdsRewardedNotReady,
                         ::testing::Values(RewardedCase{"NoObjectOnline", false, 2, 0, false},
                                           RewardedCase{"NoObjectOffline", false, 0, 0, false},
                                           RewardedCase{"LoadingOnCarrier", true, 1, 1, true},
                                           RewardedCase{"LoadingOffline", true, 0, 0, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(AdsTest, ARewardedAdWatchedToTheEndRewardsAndReloads) {
    startAds();
    initialise();
    calls().ShowRewardedAd();
    frames(1);
    EXPECT_TRUE(overlay().card);
    EXPECT_EQ(logged("RewardedAdOpening event received"), 1);
    // The reward is due after 1 s of watching (reward=1), so one frame plus 1.1 s is just past it.
    // The ad stays open until it is closed by hand.
    seconds(1.1);
    EXPECT_EQ(calls().success, 1);
    EXPECT_EQ(label("S"), "1");
    finger().tap(closeButton());
    frames(1);
    EXPECT_FALSE(overlay().card);
    EXPECT_EQ(logged("RewardedAdClosed event received"), 1);
    // One request came from initialising and one from closing the ad, so the next rewarded ad is
    // on its way without a press.
    EXPECT_EQ(requested(AdFormat::Rewarded).size(), 2u);
    // The panel's InitializeAds shows "0" while the counters keep counting.
    calls().InitializeAds();
    EXPECT_EQ(label("S"), "0");
    seconds(0.5);
    // The half second above lets the reloaded ad arrive. Its reward makes the count 2, so the
    // label goes from "0" straight to "2" and not to "1".
    calls().ShowRewardedAd();
    seconds(1.2);
    EXPECT_EQ(label("S"), "2");
}

TEST_F(AdsTest, ARewardedAdClosedEarlyGrantsNothing) {
    startAds("first-ad=0,ad-gap=0,init=0.1,latency=0.1,reward=10");
    initialise();
    calls().ShowRewardedAd();
    seconds(2);
    EXPECT_GT(overlay().rewardIn, 0);
    finger().tap(closeButton());  // closable at once
    // The ad was closed at about 2 s and the reward was due at 10 s. Waiting on to about 12 s
    // would bring out a reward that the close had failed to cancel. An early close is not a
    // failure either, so both counts stay 0.
    seconds(10);
    EXPECT_FALSE(overlay().card);
    EXPECT_EQ(calls().success, 0);
    EXPECT_EQ(calls().fails, 0);
}

// One way for loads to fail: the setting that brings it about, and the line expected from each of
// the three formats.
struct FailureCase {
    const char* name;
    const char* settings;
    std::vector<std::string> lines;
};

class AdsLoadFailure : public AdsTest, public ::testing::WithParamInterface<FailureCase> {};

// The failing setting is appended to kQuick, so the short times still hold and the two half-second
// waits cover start-up and answers. The reason must arrive unchanged: load-fail=Internal error 3
// ends up word for word in all three messages. Each line must appear exactly once, which also
// rules out a handler that is subscribed twice or a load that keeps retrying.
TEST_P(AdsLoadFailure, EveryFormatReportsItThroughItsHandler) {
    const FailureCase& c = GetParam();
    startAds(std::string(kQuick) + "," + c.settings);
    initialise();
    seconds(0.5);
    for (const std::string& line : c.lines) EXPECT_EQ(logged(line), 1) << line;
    EXPECT_FALSE(MobAdsNetwork::interstitial->isLoaded());
    // Unsubscribed after the failure; a show request on a reachable device loads the next id.
    EXPECT_EQ(MobAdsNetwork::interstitial->loaded.subscribers(), 0u);
    EXPECT_EQ(MobAdsNetwork::rewardedAd->loaded.subscribers(), 0u);
    calls().ShowRewardedAd();
    EXPECT_EQ(calls().fails, 1);
}

// Shared by the three lines of the offline case, since all formats must report the same reason
// there.
const char* kOffline = "Network error: the device is offline";
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsLoadFailure,
    ::testing::Values(
        FailureCase{"Offline", "net=none",
                    {std::string("HandleInterstitialFailedToLoad event received with message: ") + kOffline,
                     std::string("HandleFailedToReceiveAd event received with message: ") + kOffline,
                     std::string("RewardedAdFailedToLoad event received with message: ") + kOffline}},
        FailureCase{"NoFill", "fill=0",
                    {"HandleInterstitialFailedToLoad event received with message: No fill",
                     "HandleFailedToReceiveAd event received with message: No fill",
                     "RewardedAdFailedToLoad event received with message: No fill"}},
        FailureCase{"LoadFailure", "load-fail=Internal error 3",
                    {"HandleInterstitialFailedToLoad event received with message: Internal error 3",
                     "HandleFailedToReceiveAd event received with message: Internal error 3",
                     "RewardedAdFailedToLoad event received with message: Internal error 3"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(AdsTest, AShowFailureReachesFailActionAndTheNextShowLoadsAgain) {
    startAds(std::string(kQuick) + ",show-fail=Video could not play");
    initialise();
    calls().ShowRewardedAd();
    // The SDK answers in a later frame even when the show fails, so the count cannot have changed
    // yet.
    EXPECT_EQ(calls().fails, 0);  // not inside the call
    frames(1);
    EXPECT_EQ(calls().fails, 1);
    EXPECT_EQ(logged("RewardedAdFailedToShow event received with message: Video could not play"), 1);
    // No second press has been made, so this second request follows from the failed show; the
    // first came from initialising.
    EXPECT_EQ(requested(AdFormat::Rewarded).size(), 2u);
    net().ShowInterstitial();
    frames(1);
    EXPECT_FALSE(overlay().card);
    EXPECT_EQ(logged("Ad SDK could not show the interstitial unit/i0: Video could not play"), 1);
    net().ShowInterstitial();  // the failed one is spent
    EXPECT_EQ(requested(AdFormat::Interstitial).back(), "unit/i1");
}

TEST_F(AdsTest, NoFullScreenAdInTheFirstMinuteNorWithinTwoMinutesOfTheLast) {
    // Here first-ad and ad-gap are left out, so the default waits of 60 s after launch and 120 s
    // between ads apply. With close=0 the close button is there from the start.
    startAds("init=0.1,latency=0.1,close=0");
    initialise();
    net().ShowInterstitial();
    frames(1);
    EXPECT_FALSE(overlay().card);
    // About half a second has passed since launch, so roughly 59.5 s remain, which the message
    // gives as 60.
    EXPECT_EQ(logged("Ad SDK declined to show the interstitial unit/i0: no full-screen ad in the first 60 s after "
                     "launch (60 s left)"),
              1);
    calls().ShowRewardedAd();  // declined too, and the panel hears of it
    frames(1);
    EXPECT_EQ(calls().fails, 1);
    EXPECT_TRUE(MobAdsNetwork::interstitial->isLoaded());  // declined, not spent
    // Waits are worked out from the unscaled clock, so the time spent in earlier steps does not
    // add up. The two tries at 59.5 s and 60.1 s lie on either side of the 60 s limit.
    seconds(59.5 - engine->time().unscaledTime);
    net().ShowInterstitial();
    EXPECT_FALSE(MobAdsNetwork::interstitial->state().showing);
    seconds(60.1 - engine->time().unscaledTime);
    net().ShowInterstitial();
    EXPECT_TRUE(MobAdsNetwork::interstitial->state().showing);
    // These ten seconds show where the gap is measured from. Counted from the opening, 129.5 s
    // would have gone by at the next try, 119.5 s after the close, and the ad would be let
    // through; it must still be declined.
    seconds(10);  // watching for a while
    finger().tap(closeButton());
    double closedAt = engine->time().unscaledTime;
    seconds(1);
    EXPECT_EQ(logged("HandleInterstitialClosed event received"), 1);
    ASSERT_TRUE(MobAdsNetwork::interstitial->isLoaded());  // the next one, ready
    seconds(closedAt + 119.5 - engine->time().unscaledTime);
    net().ShowInterstitial();
    EXPECT_FALSE(MobAdsNetwork::interstitial->state().showing);
    // The four are the interstitial and the rewarded ad right after launch, the try at 59.5 s and
    // the one 119.5 s after the close.
    EXPECT_EQ(journal().declined, 4);
    seconds(closedAt + 120.1 - engine->time().unscaledTime);
    net().ShowInterstitial();
    EXPECT_TRUE(MobAdsNetwork::interstitial->state().showing);
    EXPECT_EQ(journal().shows[size_t(AdFormat::Interstitial)], 2);
}

class AdsCloseDelay : public AdsTest, public ::testing::WithParamInterface<double> {};

TEST_P(AdsCloseDelay, TheInterstitialsCloseButtonComesWithinFiveSeconds) {
    double delay = GetParam();
    startAds("first-ad=0,ad-gap=0,init=0.1,latency=0.1,close=" + std::to_string(delay));
    initialise();
    net().ShowInterstitial();
    frames(1);
    ASSERT_TRUE(overlay().card);
    EXPECT_LE(overlay().closeIn, 5.0);
    // Skipped for a delay of 0, where there is no time before the button. For 3 s the first tap
    // comes at about 2.9 s and must do nothing; the second, 0.2 s later, must close the card.
    if (delay > 0.1) {
        seconds(delay - 0.1);
        finger().tap(closeButton());
        EXPECT_TRUE(overlay().card) << "closed before its button came";
    }
    seconds(0.2);
    finger().tap(closeButton());
    EXPECT_FALSE(overlay().card);
}

INSTANTIATE_TEST_SUITE_P(Delays, AdsCloseDelay, ::testing::Values(0.0, 3.0, 5.0));

TEST_F(AdsTest, TheDefaultCloseButtonComesWithinFiveSecondsAndLaterOnesAreRefused) {
    startAds("first-ad=0,ad-gap=0,init=0.1,latency=0.1");
    initialise();
    net().ShowInterstitial();
    frames(1);
    EXPECT_GT(overlay().closeIn, 0);
    EXPECT_LE(overlay().closeIn, 5.0);
    ads::AdSettings s;
    // A non-empty answer from apply means the setting was refused. The three values lie just above
    // the limits of 5, 60 and 120 s.
    EXPECT_NE(s.apply("close=5.5"), "");
    EXPECT_NE(s.apply("first-ad=61"), "");
    EXPECT_NE(s.apply("ad-gap=121"), "");
}

TEST_F(AdsTest, AnOpenCardTakesEveryPressAndATapOnTheAdOpensNothing) {
    startAds();
    initialise();
    // Shows that a tap at this point does reach the button. Without this step, an unchanged count
    // under the card could simply mean a missed tap.
    finger().tap(middle());
    ASSERT_EQ(calls().fails, 1);  // the button under the middle works
    net().ShowInterstitial();
    frames(1);
    finger().tap(middle());
    frames(1);
    EXPECT_EQ(calls().fails, 1);  // the card took it
    // The tap is still reported as leaving the application, yet no address is opened on the
    // device.
    EXPECT_EQ(logged("HandleInterstitialLeftApplication event received"), 1);
    EXPECT_TRUE(engine->device().openedUrls().empty());
    // kQuick sets close=2, so the button must be waited for. Once the card has closed, the same
    // tap in the middle raises the count again.
    seconds(2);
    finger().tap(closeButton());
    frames(1);
    finger().tap(middle());
    EXPECT_EQ(calls().fails, 2);
}

TEST_F(AdsTest, TappingTheBannerLeavesTheAppInNameOnly) {
    startAds();
    initialise();
    net().showBanner();
    seconds(0.5);
    ads::AdLayout l = ads::AdLayout::of(engine->windowWidth(), engine->windowHeight());
    // Uses half the strip's width and height without an offset, so it counts on the strip
    // beginning at the window's origin.
    finger().tap(Vec2{l.banner.w / 2, l.banner.h / 2});
    frames(1);
    EXPECT_EQ(logged("HandleAdLeftApplication event received"), 1);
    EXPECT_TRUE(engine->device().openedUrls().empty());
}

TEST_F(AdsTest, ARewardedAdOfAPanelWhoseSceneEndedCallsNothingOfIt) {
    startAds();
    initialise();
    // Level_1 has a panel but no service of its own, so the ad below is shown by the service that
    // came along from Menu.
    engine->scenes().loadNow(1);
    frames(1);
    calls().ShowRewardedAd();  // the panel of Level_1
    frames(1);
    ASSERT_TRUE(overlay().card);
    // Something still holds the panel after its scene ended: it has ended all the same.
    std::shared_ptr<AdsCallingScript> held = std::static_pointer_cast<AdsCallingScript>(calls().shared_from_this());
    engine->scenes().loadNow(2);  // the panel ends while its ad shows
    seconds(2);                   // the reward comes
    finger().tap(closeButton());
    seconds(1);
    // The kept pointer lets the count be read after the scene has gone. The reward time of 1 s
    // passed while the ad was still open, so 0 means the reward came without a call into the ended
    // panel.
    EXPECT_EQ(held->success, 0);
    EXPECT_EQ(logged("RewardedAdClosed event received"), 1);  // the service survived and goes on
    EXPECT_TRUE(errors().empty());
}

TEST_F(AdsTest, EventsOfAnEndedComponentOrADestroyedAdAreDropped) {
    startAds();
    initialise();
    auto ad = std::make_shared<ads::InterstitialAd>(engine->ads().weak_from_this(), "unit/x");
    // Shared with the callbacks, which hold their own copy of the pointer, so a late call would
    // raise a valid counter instead of writing to a dead local.
    auto heard = std::make_shared<int>(0);
    ad->loaded.subscribe(calls(), "probe", [heard] { ++*heard; });
    ad->loadAd(net().CreateAdRequest());
    std::shared_ptr<Component> held = calls().shared_from_this();  // ended, though not yet freed
    engine->scenes().loadNow(1);  // the subscriber's scene ends while the ad loads
    seconds(0.5);
    EXPECT_EQ(*heard, 0);
    // The load itself went through; only the call to the ended subscriber was dropped.
    EXPECT_TRUE(ad->isLoaded());
    auto other = std::make_shared<ads::InterstitialAd>(engine->ads().weak_from_this(), "unit/y");
    // The subscriber is the service this time, which outlives scene loads. Silence can therefore
    // come only from destroying the ad while its load is under way.
    other->loaded.subscribe(net(), "probe", [heard] { ++*heard; });
    other->loadAd(net().CreateAdRequest());
    other->destroy();
    seconds(0.5);
    EXPECT_EQ(*heard, 0);
}

TEST_F(AdsTest, TheServiceSurvivesLoadsAndAReloadedMenusCopyEndsItself) {
    startAds();
    MobAdsNetwork* first = &net();
    initialise();
    engine->scenes().loadNow(1);
    frames(1);
    // Loading Menu again creates a second service object. The first must stay the instance and the
    // copy must be gone a frame later, which the count over the whole tree checks.
    engine->scenes().loadNow(0);
    frames(1);
    EXPECT_EQ(&net(), first);
    int services = 0;
    for (const auto& o : engine->tree().allObjects()) services += o->getComponent<MobAdsNetwork>() != nullptr;
    EXPECT_EQ(services, 1);
    EXPECT_EQ(logged("Package Name IS :com.playroom.kids"), 1);  // the survivor was initialised; the copy never started
}

TEST_F(AdsTest, AnEmptyPackageNameIsAnErrorAtSceneStart) {
    adSettings = kQuick;
    // This service has no package name and no interstitial ids. Only the name is reported, because
    // InitializeAds is not called and so no interstitial load is tried.
    start({scene("Menu", {obj("AdService", {{"components", {{{"type", "MobAdsNetwork"}}}}})})});
    frames(1);
    EXPECT_EQ(errors(), std::vector<std::string>{"Enter a valid package name in inspector view!"});
    // The error does not block the call: the store address is still opened, with nothing after its
    // id=.
    net().RateUs();
    EXPECT_EQ(engine->device().openedUrls(), std::vector<std::string>{"market://details?id="});
}

TEST_F(AdsTest, TheDumpShowsTheServiceTheRequestsAndTheShows) {
    startAds();
    initialise();
    net().ShowInterstitial();
    frames(1);
    json d = adsDump(*engine);
    EXPECT_TRUE(d["initialized"].get<bool>());
    // startAds stored no consent, so the dump reports false, and the first request below carries
    // npa=1 to match.
    EXPECT_EQ(d["mediationConsent"], false);
    EXPECT_EQ(d["pauseAppOnFullScreenAd"], true);
    EXPECT_EQ(d["interstitial"]["unitId"], "unit/i0");
    EXPECT_TRUE(d["interstitial"]["showing"].get<bool>());
    EXPECT_TRUE(d["rewarded"]["loaded"].get<bool>());
    EXPECT_FALSE(d["banner"]["showing"].get<bool>());
    // One request per format from initialising, with the interstitial first. Showing the loaded
    // interstitial adds none while it is still open.
    ASSERT_EQ(d["requests"].size(), 3u);
    EXPECT_EQ(d["requests"][0]["format"], "interstitial");
    EXPECT_EQ(d["requests"][0]["extras"]["npa"], "1");
    EXPECT_EQ(d["requests"][0]["childDirected"], true);
    EXPECT_EQ(d["shows"]["interstitial"], 1);
}

TEST_F(AdsTest, TheBannerStripAndTheCardAreDrawnOverTheScene) {
    startAds();
    initialise();
    auto r = Renderer::offscreen(engine->windowWidth(), engine->windowHeight(), engine->drawSources());
    ASSERT_TRUE(r);
    r->draw();
    // Taken near the top right before any ad is up, at the very point where the banner strip is
    // looked for next.
    std::uint32_t sky = r->readPixels().at(1900, 10);
    net().showBanner();
    // No frame has to run in between: the banner was loaded during initialise, so showBanner takes
    // effect in the very next draw.
    r->draw();
    EXPECT_EQ(r->readPixels().at(1900, 10), 0x263238ffu);  // the strip, across the top
    net().ShowInterstitial();
    frames(1);
    r->draw();
    Pixels p = r->readPixels();
    EXPECT_EQ(p.at(400, 280), 0xf5f5f5ffu);  // the ad, in the middle of the card
    EXPECT_NE(p.at(1900, 1070), sky);         // the card covers the whole window
}

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

/// The game's own scenes and prefabs.
class AdScenesTest : public DragTest {
protected:
    // Starts from the game's own scene data with a fixed seed and as a first run, and opens the
    // menu, which is scene 0.
    void startReal() {
        engine = startGame(prefs, {.width = 1920, .height = 1080, .seed = 1, .firstRun = true, .adSettings = kQuick});
        engine->scenes().loadNow(0);
    }
};

TEST_F(AdScenesTest, TheMenuHoldsTheAdServiceWithThreeInterstitialIdsAndKeepsOneAcrossLoads) {
    startReal();
    frames(1);
    ASSERT_TRUE(MobAdsNetwork::instance.valid());
    MobAdsNetwork* first = MobAdsNetwork::instance.get();
    EXPECT_EQ(first->InterstitialIds.size(), 3u);
    EXPECT_NE(first->PackageName, "");
    EXPECT_NE(first->getComponent<AdmobMediation>(), nullptr);
    // The menu comes round twice after other scenes, so a second copy of the service is offered
    // two times. The first object must still be the only one at the end.
    for (int scene : {1, 0, 5, 0}) {
        engine->scenes().loadNow(scene);
        frames(1);
    }
    int services = 0;
    for (const auto& o : engine->tree().allObjects()) services += o->getComponent<MobAdsNetwork>() != nullptr;
    EXPECT_EQ(services, 1);
    EXPECT_EQ(MobAdsNetwork::instance.get(), first);
    EXPECT_TRUE(errors().empty());
}

TEST_F(AdScenesTest, TheAdTestPanelOpensClosedAndItsButtonsWork) {
    // With net=none no ad can ever load, so each press on the rewarded button is a failure, before
    // initialising as well as after it.
    adSettings = "first-ad=0,ad-gap=0,init=0.1,latency=0.1,net=none";
    start({scene("Menu", {obj("AdService", {{"components", {{{"type", "MobAdsNetwork"}, {"PackageName", "p"},
                                                             {"InterstitialIds", {"i"}}}}}}),
                          canvas({{{"prefab", "prefabs/AdTestPanel.json"}}})})});
    GameObject& panel = find("Canvas/AdTestPanel");
    EXPECT_FALSE(panel.activeSelf());
    panel.getComponent<PanelSwitch>()->Open();
    frames(1);
    finger().tap("Canvas/AdTestPanel/Box/ShowRewardedAd");
    finger().tap("Canvas/AdTestPanel/Box/ShowRewardedAd");
    EXPECT_EQ(find("Canvas/AdTestPanel/Box/FailCount").getComponent<Text>()->text, "2");  // offline: one a press
    finger().tap("Canvas/AdTestPanel/Box/InitializeAds");
    EXPECT_EQ(find("Canvas/AdTestPanel/Box/FailCount").getComponent<Text>()->text, "0");
    engine->runSeconds(0.5);
    // Being offline stops the ads from loading but not the service from initialising.
    EXPECT_TRUE(MobAdsNetwork::instance->initialized);
    finger().tap("Canvas/AdTestPanel/Box/ShowBanner");
    EXPECT_EQ(MobAdsNetwork::instance->custumBannerStatus, CustumBannerStatus::show);
    finger().tap("Canvas/AdTestPanel/Box/Close");
    EXPECT_FALSE(panel.activeSelf());
    // The text after << is built only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The shipped ad test panel, in the menu's settings: its InitializeAds shows
// "0" on both labels but leaves the counts as they are, so the next result
// counts on from them.
class AdTestPanelScene : public RealSceneTest {};

TEST_F(AdTestPanelScene, InitializeAdsClearsTheLabelsAndTheCountsGoOn) {
    open("MainMenu", {.adSettings = "first-ad=0,ad-gap=0,init=0.1,latency=0.1,net=none"});
    const std::string box = "Canvas/Shell/AdTestPanelHook/AdTestPanel/Box/";
    find("Canvas/Shell/AdTestPanelHook/AdTestPanel").getComponent<PanelSwitch>()->Open();
    engine->runFrames(1);
    auto label = [&](const char* l) { return find(box + l).getComponent<Text>()->text; };
    finger().tap(box + "ShowRewardedAd");
    finger().tap(box + "ShowRewardedAd");  // offline: a failure a press
    ASSERT_EQ(label("FailCount"), "2");
    finger().tap(box + "InitializeAds");
    EXPECT_EQ(label("FailCount"), "0");
    EXPECT_EQ(label("SuccessCount"), "0");
    engine->runSeconds(0.5);
    ASSERT_TRUE(MobAdsNetwork::instance->initialized);
    finger().tap(box + "ShowRewardedAd");
    // The third failure shows as 3 and not as 1: InitializeAds had reset only the label's text,
    // and the count behind it went on from 2. No ad was watched, so the success label keeps its
    // "0".
    EXPECT_EQ(label("FailCount"), "3");
    EXPECT_EQ(label("SuccessCount"), "0");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace pr::test
