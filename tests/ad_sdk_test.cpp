// The ad SDK's own parts: its settings, its later-frame mailbox, its events
// and the family-safe policy's waits.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdMailbox.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/FamilyPolicy.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

using ads::AdSettings;

// One line sets each field once; apply answers with an empty string on success and with the reason
// otherwise. "net=carrier" becomes reachability 1. "net=none" becomes 0, which is a set value and
// not an empty optional.
TEST(AdSettingsTest, ReadsEveryKey) {
    AdSettings s;
    ASSERT_EQ(s.apply("fill=0.25,latency=2,init=4.5,load-fail=Server error,show-fail=Ad expired,net=carrier,"
                      "seed=42,first-ad=0,ad-gap=3,close=5,reward=7"),
              "");
    EXPECT_EQ(s.fillRate, 0.25);
    EXPECT_EQ(s.loadLatency, 2);
    EXPECT_EQ(s.initLatency, 4.5);
    EXPECT_EQ(s.loadFailure, "Server error");
    EXPECT_EQ(s.showFailure, "Ad expired");
    EXPECT_EQ(s.reachability, std::optional<int>(1));
    EXPECT_EQ(s.seed, 42u);
    EXPECT_EQ(s.firstAdDelay, 0);
    EXPECT_EQ(s.adGap, 3);
    EXPECT_EQ(s.closeDelay, 5);
    EXPECT_EQ(s.rewardSeconds, 7);
    AdSettings none;
    ASSERT_EQ(none.apply("net=none"), "");
    EXPECT_EQ(none.reachability, std::optional<int>(0));
}

class AdSettingsRefused : public ::testing::TestWithParam<const char*> {};

// The good "fill=0.5" stands in front of the bad part, so a parser that stored values as it went
// would leave 0.5 behind. The default of 1 shows that a line is taken whole or not at all.
TEST_P(AdSettingsRefused, LeavesTheSettingsAsTheyWere) {
    AdSettings s;
    EXPECT_NE(s.apply(std::string("fill=0.5,") + GetParam()), "") << GetParam();
    EXPECT_EQ(s.fillRate, 1);  // nothing of a refused line is taken
}

// Values out of range and values badly formed: close=5.01 lies just past the 5 that is accepted
// above, the long seed does not fit 64 bits, and the last entry has no equals sign.
INSTANTIATE_TEST_SUITE_P(Bad, AdSettingsRefused,
                         ::testing::Values("fill=1.5", "fill=-0.1", "fill=nan", "latency=", "latency=1s",
                                           "first-ad=61", "ad-gap=121", "close=5.01", "close=-1", "net=wifi",
                                           "seed=-3", "seed=99999999999999999999", "load-fail=", "colour=red",
                                           "fill"));

class AdSdkEngine : public EngineTest {};

TEST_F(AdSdkEngine, TheEnvironmentComesFirstAndTheCommandLineOverIt) {
    setenv("PLAYROOM_ADS", "fill=0.5,net=none", 1);
    AdSettings s = AdSettings::from("net=local");
    EXPECT_EQ(s.fillRate, 0.5);
    EXPECT_EQ(s.reachability, std::optional<int>(2));
    // A fill of 2 is out of range, so the whole variable is dropped with one error and the default
    // stays.
    setenv("PLAYROOM_ADS", "fill=2", 1);
    AdSettings bad = AdSettings::from("");
    unsetenv("PLAYROOM_ADS");
    EXPECT_EQ(bad.fillRate, 1);
    EXPECT_EQ(errors(), std::vector<std::string>{"PLAYROOM_ADS is ignored: bad ads setting fill (a number from 0 to 1)"});
}

TEST(AdMailboxTest, DeliversInALaterFrameByDueTimeThenPostingOrder) {
    ads::AdMailbox box;
    std::vector<int> got;
    // post takes the due time, the posting frame and the call; deliver takes the present time and
    // frame. A call goes out once its time has come and the frame is later than its own.
    box.post(0.5, 1, [&] { got.push_back(1); });
    box.post(0.2, 1, [&] { got.push_back(2); });
    box.post(0.2, 1, [&] { got.push_back(3); });
    // Due at 0.0 but posted in frame 2, so the delivery of frame 2 passes it over. In frame 3 it
    // goes ahead of the call due at 0.5.
    box.post(0.0, 2, [&] {
        got.push_back(4);
        box.post(0.0, 2, [&] { got.push_back(5); });  // posted while delivering: the next frame
    });
    box.deliver(1.0, 1);  // the frame that posted them
    EXPECT_TRUE(got.empty());
    box.deliver(0.3, 2);
    EXPECT_EQ(got, (std::vector<int>{2, 3}));
    box.deliver(1.0, 3);
    EXPECT_EQ(got, (std::vector<int>{2, 3, 4, 1}));  // by due time, not by posting frame
    box.deliver(1.0, 4);
    EXPECT_EQ(got, (std::vector<int>{2, 3, 4, 1, 5}));
    EXPECT_EQ(box.pending(), 0u);
}

TEST(FamilyPolicyTest, TheFirstMinuteAndTwoMinutesAfterTheLastAreRefused) {
    ads::FamilyPolicy p(60, 120);
    EXPECT_EQ(p.refusal(0), "no full-screen ad in the first 60 s after launch (60 s left)");
    EXPECT_NE(p.refusal(59.9), "");
    EXPECT_EQ(p.refusal(60), "");
    p.closed(100);
    // Closed at 100 with a gap of 120, the next ad may show at 220. At 130 that leaves 90 s, and
    // 220 itself is already allowed.
    EXPECT_EQ(p.refusal(130), "no full-screen ad within 120 s of the last one (90 s left)");
    EXPECT_NE(p.refusal(219.9), "");
    EXPECT_EQ(p.refusal(220), "");
}

}  // namespace
}  // namespace pr::test
