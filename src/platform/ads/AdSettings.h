#pragma once
// How the simulated ad SDK behaves: fill, latency, failures, network and the
// family-safe policy's waits. Read from the environment (PLAYROOM_ADS), then
// from the command line (--ads), as comma-separated key=value pairs:
//
//   fill=0.8            share of loads that get an ad (0 to 1; default 1)
//   latency=0.5         seconds a load takes (default 0.5)
//   init=0.3            seconds the SDK takes to initialise (default 0.3)
//   load-fail=MESSAGE   every load fails with MESSAGE
//   show-fail=MESSAGE   every show fails with MESSAGE
//   net=none|carrier|local   the device's network reachability (default local)
//   seed=N              seed of the fill draws (default: the game's seed)
//   first-ad=60         seconds after launch before any full-screen ad (at most 60)
//   ad-gap=120          seconds after a full-screen ad closed before the next (at most 120)
//   close=3             seconds before an interstitial's close button appears (0 to 5)
//   reward=10           seconds a rewarded ad runs before it grants its reward
//
// first-ad and ad-gap are the test device's setting: automated tests shorten
// the policy's waits (first-ad=0,ad-gap=0) instead of playing through them. A
// longer wait than the policy's is refused, and so is a close button later than 5 s.
#include <cstdint>
#include <optional>
#include <string>

namespace pr::ads {

struct AdSettings {
    double fillRate = 1;
    double loadLatency = 0.5;
    double initLatency = 0.3;
    std::string loadFailure;  ///< empty: loads do not fail by themselves
    std::string showFailure;
    std::optional<int> reachability;  ///< 0 none, 1 carrier, 2 local; unset: the device's own
    uint64_t seed = 0;                ///< 0: the game's seed
    double firstAdDelay = 60;
    double adGap = 120;
    double closeDelay = 3;
    double rewardSeconds = 10;

    static constexpr double kPolicyFirstAd = 60, kPolicyGap = 120, kLatestClose = 5;

    /// Applies `text` over these settings; "" on success, else what is wrong
    /// (the settings are then left as they were).
    std::string apply(const std::string& text);
    /// The environment's PLAYROOM_ADS over the defaults, then `commandLine`
    /// (the program checks its option before). A bad value is one error-log
    /// line and is ignored as a whole.
    static AdSettings from(const std::string& commandLine);
};

}  // namespace pr::ads
