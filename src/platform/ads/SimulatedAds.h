#pragma once
// The desktop game's ad SDK: no network, no real ads, but the behaviour a
// phone's SDK shows the game, driven by AdSettings.
//
// - Loads take `latency` seconds and fail when the device is offline, when
//   the settings say so (with their message) or, by a seeded draw, for want
//   of fill. Initialisation takes `init` seconds.
// - Full-screen ads open as a card over the whole window that takes every
//   pointer event: an interstitial offers its close button after `close`
//   seconds (5 at the latest); a rewarded ad can be closed at once and grants
//   its reward only when its countdown has run out. A loaded, visible banner
//   is a strip at the top. Tapping an ad raises left-application; nothing opens.
// - The family-safe policy declines a full-screen show in the first 60 s after
//   launch and within 120 s after the last one closed, with one log line
//   saying why; the show then fails (the ad stays loaded).
// - Every event goes through the mailbox: raised in a later frame's delivery
//   step, on ended ad objects never, to ended components never.
// The SDK keeps to real (unscaled) time: a frozen game still gets its ads.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/ads/AdJournal.h"
#include "platform/ads/AdMailbox.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/FamilyPolicy.h"

namespace pr::ads {

class SimulatedAds : public AdSdk {
public:
    /// `reachability` is the device's network state now (0 none, 1 carrier,
    /// 2 local); the engine sets the device's from the settings' net=.
    SimulatedAds(AdSettings settings, uint64_t seed, std::function<int()> reachability);

    void initialize(Component& caller, const char* handler, std::function<void()> done) override;
    bool initialized() const override { return journal_.initialized; }
    void setMediationConsent(bool consent) override { journal_.mediationConsent = consent; }
    void setPauseAppOnFullScreenAd(bool pause) override { journal_.pauseAppOnFullScreenAd = pause; }
    bool pausesApp() const override { return journal_.pauseAppOnFullScreenAd && !card_.expired(); }

    void load(AdUnit& ad, const AdRequest& request) override;
    void show(AdUnit& ad) override;
    void hide(AdUnit& ad) override;
    void destroy(AdUnit& ad) override;

    void deliver(double unscaledNow, long frame) override;
    bool touch(AdTouch action, Vec2 at, int windowWidth, int windowHeight) override;
    AdOverlay overlay() const override;
    const AdJournal& journal() const override { return journal_; }
    void setBannerListener(std::function<void()> changed) override { bannerListener_ = std::move(changed); }

    const AdSettings& settings() const { return settings_; }
    size_t pendingEvents() const { return mailbox_.pending(); }

private:
    struct Waiting {
        std::weak_ptr<Component> caller;
        const char* handler;
        std::function<void()> done;
    };
    enum class Part { None, Close, Body, Banner };

    /// Raises `raise` on `ad` in a later frame, `delay` seconds from now, unless the ad has ended by then.
    void post(AdUnit& ad, double delay, std::function<void(AdUnit&)> raise);
    void finishInitialising();
    /// Why a load fails ("" when it fills).
    std::string loadOutcome();
    /// Why a full-screen show cannot open now ("" when it can).
    std::string showProblem(const AdUnit& ad) const;
    void open(AdUnit& ad);
    /// A banner comes on screen (counted as a show) or leaves it.
    void bannerOnScreen(AdUnit& banner, bool on);
    void closeCard();
    /// The reward of the rewarded card shown, once its time has come.
    void rewardIfEarned();
    bool touchCard(AdTouch action, Vec2 at, const AdLayout& l);
    bool touchBanner(AdTouch action, Vec2 at, const AdLayout& l);
    /// The shown banner, passing over `leaving` (a banner being destroyed).
    std::shared_ptr<AdUnit> shownBanner(const AdUnit* leaving = nullptr) const;
    /// Tells the listener when whether a banner is on screen changed.
    void bannerMaybeChanged(const AdUnit* leaving = nullptr);

    AdSettings settings_;
    FamilyPolicy policy_;
    std::mt19937_64 random_;
    std::function<int()> reachability_;
    AdMailbox mailbox_;
    AdJournal journal_;
    double now_ = 0;
    long frame_ = 0;
    bool initialising_ = false;
    std::vector<Waiting> waiting_;
    std::vector<std::weak_ptr<AdUnit>> banners_;
    bool bannerShown_ = false;
    std::function<void()> bannerListener_;
    std::weak_ptr<AdUnit> card_;
    double closeAt_ = 0, rewardAt_ = 0;
    bool rewardGiven_ = false;
    bool pauseTold_ = false;  // the last appPause raised
    Part pressed_ = Part::None;
};

}  // namespace pr::ads
