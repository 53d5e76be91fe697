/*
 * Plays a phone's ad SDK with a clock, a seeded draw and a mailbox. Calls such as load and show
 * change the ad's state at once, while the events that tell the game are posted and raised by a
 * later deliver. deliver also moves now_ and frame_, so loads, countdowns and close delays
 * progress only as it is called. One full-screen ad at most is held in card_, and the banner strip
 * is worked out from banners_ whenever it is needed. Both hold their ads weakly, so an ad object
 * that goes away takes its card or strip with it.
 */
#include "platform/ads/SimulatedAds.h"

#include <algorithm>

#include "platform/ads/RewardedAd.h"
#include "platform/core/Log.h"
#include "platform/scene/Dispatch.h"

namespace pr::ads {
namespace {

std::string named(const AdUnit& ad) { return std::string("the ") + formatName(ad.format()) + " " + ad.unitId(); }

bool fullScreen(const AdUnit& ad) { return ad.format() != AdFormat::Banner; }

}  // namespace

// settings_ is declared before policy_ and random_, so it is already filled when they read it. A
// seed of 0 in the settings means that the one passed in is used.
SimulatedAds::SimulatedAds(AdSettings settings, uint64_t seed, std::function<int()> reachability)
    : settings_(std::move(settings)),
      policy_(settings_.firstAdDelay, settings_.adGap),
      random_(settings_.seed ? settings_.seed : seed),
      reachability_(std::move(reachability)) {}

// Each caller is queued, but only the first starts the wait: with a latency of 2 s, callers at 0 s
// and 1 s are both told at 2 s. Once initialised, a caller is still answered through the mailbox
// and not from inside this call.
void SimulatedAds::initialize(Component& caller, const char* handler, std::function<void()> done) {
    waiting_.push_back({caller.weak_from_this(), handler, std::move(done)});
    if (journal_.initialized) {
        mailbox_.post(now_, frame_, [this] { finishInitialising(); });
    } else if (!initialising_) {
        initialising_ = true;
        mailbox_.post(now_ + settings_.initLatency, frame_, [this] { finishInitialising(); });
    }
}

void SimulatedAds::finishInitialising() {
    initialising_ = false;
    journal_.initialized = true;
    // The list is moved out first because a done handler may call initialize again, which would
    // append to waiting_ during the loop.
    std::vector<Waiting> ready = std::move(waiting_);
    waiting_.clear();
    for (Waiting& w : ready) {
        std::shared_ptr<Component> c = w.caller.lock();
        if (c && !c->hasEnded()) guarded(*c, w.handler, w.done);
    }
}

// The ad is held weakly and checked when the event is due, so raise needs no check of its own. A
// delay of 0 still goes through the mailbox.
void SimulatedAds::post(AdUnit& ad, double delay, std::function<void(AdUnit&)> raise) {
    std::weak_ptr<AdUnit> weak = ad.weak_from_this();
    mailbox_.post(now_ + delay, frame_, [weak, raise = std::move(raise)] {
        std::shared_ptr<AdUnit> a = weak.lock();
        if (a && !a->state().destroyed) raise(*a);
    });
}

std::string SimulatedAds::loadOutcome() {
    // The draw is made for every load, so a run's fill does not depend on the network.
    double draw = std::uniform_real_distribution<double>(0, 1)(random_);
    // The order decides which message the game sees when several apply. With a fill rate of 0.75,
    // a draw of 0.8 is no fill and 0.7 fills.
    if (reachability_ && reachability_() == 0) return "Network error: the device is offline";
    if (!settings_.loadFailure.empty()) return settings_.loadFailure;
    if (draw >= settings_.fillRate) return "No fill";
    return "";
}

void SimulatedAds::load(AdUnit& ad, const AdRequest& request) {
    journal_.requests.push_back({ad.format(), ad.unitId(), request.keywords(), request.extras(),
                                 request.childDirected(), request.contentRating()});
    if (ad.format() == AdFormat::Banner) {
        // Clearing dead entries keeps the list from growing with banners long gone. A banner that
        // loads again is appended again, which makes it the newest for shownBanner.
        std::erase_if(banners_, [](const std::weak_ptr<AdUnit>& b) { return b.expired(); });
        banners_.push_back(ad.weak_from_this());
    }
    AdUnitState& st = ad.sdkState();
    st.loading = true;
    st.loaded = false;
    bannerMaybeChanged();  // a shown banner that loads again leaves the screen until it has
    // The outcome is settled with the network as it is at the call and reported after the latency:
    // going offline during the wait does not fail this load.
    std::string failure = loadOutcome();
    post(ad, settings_.loadLatency, [this, failure](AdUnit& a) {
        a.sdkState().loading = false;
        if (failure.empty()) {
            // Set before bannerOnScreen, which finds the strip through it, and before the event,
            // so that a handler already sees the ad as loaded.
            a.sdkState().loaded = true;
            if (a.format() == AdFormat::Banner) bannerOnScreen(a, a.state().visible);
            a.loaded.fire();
        } else {
            a.failedToLoad.fire(AdError{failure});
        }
    });
}

std::string SimulatedAds::showProblem(const AdUnit& ad) const {
    if (!ad.state().loaded) return "it is not loaded";
    if (!card_.expired()) return "another full-screen ad is showing";
    return "";
}

// A banner may be shown before it has loaded; its load callback then puts it on screen. For a
// full-screen ad the policy is asked only when nothing else stands in the way, so an ad that is
// not loaded is never counted as declined.
void SimulatedAds::show(AdUnit& ad) {
    if (!fullScreen(ad)) {
        ad.sdkState().visible = true;
        bannerOnScreen(ad, ad.state().loaded);
        return;
    }
    std::string problem = showProblem(ad);
    if (problem.empty()) {
        if (std::string why = policy_.refusal(now_); !why.empty()) {
            ++journal_.declined;
            Log::info("Ad SDK declined to show " + named(ad) + ": " + why);
            post(ad, 0, [why](AdUnit& a) { a.failedToShow.fire(AdError{"Declined: " + why}); });
            return;
        }
        if (!settings_.showFailure.empty()) {
            ad.sdkState().loaded = false;  // spent, as a real SDK's ad is after a failed show
            problem = settings_.showFailure;
        }
    }
    if (!problem.empty()) {
        Log::info("Ad SDK could not show " + named(ad) + ": " + problem);
        post(ad, 0, [problem](AdUnit& a) { a.failedToShow.fire(AdError{problem}); });
        return;
    }
    open(ad);
}

void SimulatedAds::open(AdUnit& ad) {
    AdUnitState& st = ad.sdkState();
    // The ad is spent on opening, so a second show without a new load is refused.
    st.loaded = false;
    st.showing = true;
    card_ = ad.weak_from_this();
    bool rewarded = ad.format() == AdFormat::Rewarded;
    // With a close delay of 8 s and the cap at 5, an interstitial opened at 70 s can be closed
    // from 75 s, a rewarded ad from 70 s.
    closeAt_ = rewarded ? now_ : now_ + std::min(settings_.closeDelay, AdSettings::kLatestClose);
    rewardAt_ = now_ + settings_.rewardSeconds;
    rewardGiven_ = false;
    // Forgets a press begun on the banner, so its release over the new card does nothing.
    pressed_ = Part::None;
    ++journal_.shows[size_t(ad.format())];
    post(ad, 0, [](AdUnit& a) { a.opening.fire(); });
}

// The gap to the next full-screen ad starts here, not when the closed event is raised later.
void SimulatedAds::closeCard() {
    std::shared_ptr<AdUnit> ad = card_.lock();
    card_.reset();
    pressed_ = Part::None;
    policy_.closed(now_);
    if (!ad) return;
    ad->sdkState().showing = false;
    post(*ad, 0, [](AdUnit& a) { a.closed.fire(); });
}

void SimulatedAds::bannerOnScreen(AdUnit& banner, bool on) {
    // Counts only the change from off to on, so show on a banner already showing adds nothing.
    if (on && !banner.state().showing) ++journal_.shows[size_t(AdFormat::Banner)];
    banner.sdkState().showing = on;
    bannerMaybeChanged();
}

// Swapping one banner for another stays silent, as only the yes or no is compared. bannerShown_ is
// updated before the listener runs, so a listener that leads back here finds no change.
void SimulatedAds::bannerMaybeChanged(const AdUnit* leaving) {
    bool shown = shownBanner(leaving) != nullptr;
    if (shown == bannerShown_) return;
    bannerShown_ = shown;
    if (bannerListener_) bannerListener_();
}

void SimulatedAds::hide(AdUnit& ad) {
    if (fullScreen(ad)) return;
    ad.sdkState().visible = false;
    ad.sdkState().showing = false;
    bannerMaybeChanged();
}

void SimulatedAds::destroy(AdUnit& ad) {
    // Passed as leaving, the banner is ignored whether or not its destroyed flag is set yet.
    if (!fullScreen(ad)) return bannerMaybeChanged(&ad);
    // The card of a destroyed ad goes without a closed event; the gap still counts.
    if (card_.lock().get() == &ad) {
        card_.reset();
        pressed_ = Part::None;
        policy_.closed(now_);
    }
}

void SimulatedAds::deliver(double unscaledNow, long frame) {
    // The clock moves first, because everything posted below is stamped with it. A pause change is
    // raised directly, ahead of the mailbox's events in the same step.
    now_ = unscaledNow;
    frame_ = frame;
    if (!rewardGiven_ && now_ >= rewardAt_ && !card_.expired()) rewardIfEarned();  // most frames: no card
    if (pausesApp() != pauseTold_) {
        pauseTold_ = !pauseTold_;
        appPause.fire(pauseTold_);
    }
    mailbox_.deliver(now_, frame_);
}

// Needs the card to be open still, which is how closing early forfeits the reward. rewardGiven_
// keeps it to one per card, and the format check is what the cast to RewardedAd relies on.
void SimulatedAds::rewardIfEarned() {
    std::shared_ptr<AdUnit> card = card_.lock();
    if (card && card->format() == AdFormat::Rewarded) {
        rewardGiven_ = true;
        post(*card, 0, [](AdUnit& a) { static_cast<RewardedAd&>(a).earnedReward.fire(Reward{}); });
    }
}

bool SimulatedAds::touch(AdTouch action, Vec2 at, int windowWidth, int windowHeight) {
    bool card = !card_.expired();
    // Without a card, a move or release of a press the banner did not take
    // is not the SDK's: most pointer events are, and need no layout.
    if (!card && action != AdTouch::Down && pressed_ != Part::Banner) return false;
    AdLayout l = AdLayout::of(windowWidth, windowHeight);
    return card ? touchCard(action, at, l) : touchBanner(action, at, l);
}

bool SimulatedAds::touchCard(AdTouch action, Vec2 at, const AdLayout& l) {
    // Decided at the press: with closeAt_ at 75 s, a press at 74.9 s released at 75.1 s does not
    // close the card.
    bool closable = now_ >= closeAt_;
    if (action == AdTouch::Down) {
        pressed_ = closable && l.close.contains(at) ? Part::Close : l.body.contains(at) ? Part::Body : Part::None;
    } else if (action == AdTouch::Up) {
        Part p = pressed_;
        pressed_ = Part::None;
        if (p == Part::Close && l.close.contains(at)) {
            closeCard();
        } else if (p == Part::Body && l.body.contains(at)) {
            if (auto ad = card_.lock()) post(*ad, 0, [](AdUnit& a) { a.leftApplication.fire(); });
        }
    }
    return true;  // the card takes every pointer event, wherever it lands
}

bool SimulatedAds::touchBanner(AdTouch action, Vec2 at, const AdLayout& l) {
    if (action == AdTouch::Down) {
        if (!shownBanner() || !l.banner.contains(at)) return false;
        pressed_ = Part::Banner;
        return true;
    }
    // A press the banner took stays the banner's until release, even outside the strip, so the
    // game does not get half a gesture. The banner is looked up again on release because it may
    // have been hidden meanwhile.
    if (pressed_ != Part::Banner) return false;
    if (action == AdTouch::Up) {
        pressed_ = Part::None;
        std::shared_ptr<AdUnit> b = shownBanner();
        if (b && l.banner.contains(at)) post(*b, 0, [](AdUnit& a) { a.leftApplication.fire(); });
    }
    return true;
}

std::shared_ptr<AdUnit> SimulatedAds::shownBanner(const AdUnit* leaving) const {
    // Searched from the back, so the banner loaded last wins; once it is hidden, an older one that
    // still qualifies shows again.
    for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) {
        std::shared_ptr<AdUnit> b = it->lock();
        if (b && b.get() != leaving && !b->state().destroyed && b->state().loaded && b->state().visible) return b;
    }
    return nullptr;
}

AdOverlay SimulatedAds::overlay() const {
    AdOverlay o;
    if (std::shared_ptr<AdUnit> b = shownBanner()) {
        o.banner = true;
        o.bannerUnit = b->unitId();
    }
    if (std::shared_ptr<AdUnit> c = card_.lock()) {
        o.card = true;
        o.cardFormat = c->format();
        o.cardUnit = c->unitId();
        o.closeIn = std::max(0.0, closeAt_ - now_);
        o.rewardIn = c->format() == AdFormat::Rewarded && !rewardGiven_ ? std::max(0.0, rewardAt_ - now_) : 0;
    }
    return o;
}

}  // namespace pr::ads
