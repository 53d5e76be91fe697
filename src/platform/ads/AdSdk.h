#pragma once
// The mobile ad SDK as the game sees it: initialisation, the mediation
// adapter's consent flag, the pause setting, and the loads and shows of the ad
// objects (BannerView.h, InterstitialAd.h, RewardedAd.h), which call it. The
// desktop game runs the simulated SDK (SimulatedAds.h); a phone's SDK goes
// behind the same calls.
//
// Contract for every implementation: no call runs a game handler; events and
// the initialisation's completion are raised from deliver() in a later frame
// than the call that caused them, on the main thread, through the engine's
// dispatcher, and never to a component that has ended.
#include <functional>
#include <memory>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/core/Math.h"

namespace pr {
class Component;
}

namespace pr::ads {

class AdUnit;
struct AdOverlay;
struct AdJournal;

/// A pointer event as the ad cards take it, in window pixels (origin top left).
enum class AdTouch { Down, Move, Up };

/// Ad objects hold their SDK weakly (weak_from_this()): one that outlives it does nothing.
class AdSdk : public std::enable_shared_from_this<AdSdk> {
public:
    virtual ~AdSdk() = default;

    /// Starts the SDK (once, however often it is asked); `done` runs as
    /// `handler` of `caller` once it is ready, also when it already was.
    virtual void initialize(Component& caller, const char* handler, std::function<void()> done) = 0;
    virtual bool initialized() const = 0;
    /// The mediation adapter's GDPR consent flag for the second ad network.
    virtual void setMediationConsent(bool consent) = 0;
    /// Whether the app pauses while a full-screen ad shows (a phone setting).
    virtual void setPauseAppOnFullScreenAd(bool pause) = 0;
    /// True while a full-screen ad is up and that setting is on: the game
    /// stands still (Engine::frame runs none of its steps, its clocks stop).
    virtual bool pausesApp() const = 0;
    /// Raised from deliver() when the app pauses for a full-screen ad (true)
    /// and when it goes on as the ad closes (false).
    AdEvent<bool> appPause;

    virtual void load(AdUnit& ad, const AdRequest& request) = 0;
    virtual void show(AdUnit& ad) = 0;
    virtual void hide(AdUnit& ad) = 0;
    virtual void destroy(AdUnit& ad) = 0;

    /// The frame's delivery step: due events and completions, then the cards' clocks.
    virtual void deliver(double unscaledNow, long frame) = 0;
    /// A pointer event; true when an ad took it (the scene then never sees it).
    virtual bool touch(AdTouch action, Vec2 at, int windowWidth, int windowHeight) = 0;
    /// What the SDK draws over the scene now.
    virtual AdOverlay overlay() const = 0;
    /// What the game asked of the SDK (the dump and the tests read it).
    virtual const AdJournal& journal() const = 0;
    /// Runs `changed` each time a banner comes on screen or leaves it, at
    /// once (engine code, never a game handler): the UI layout keeps the
    /// controls out of its way.
    virtual void setBannerListener(std::function<void()> changed) = 0;
};

}  // namespace pr::ads
