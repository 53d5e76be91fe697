// Tweens: easing, exact ends, completions, loops and delays, and the rules
// for frozen time and destroyed objects.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Tween.h"
#include "platform/core/MissingReference.h"
#include "platform/scene/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace pr::test {
namespace {

// Each test starts on a running engine with two root objects, A carrying a Probe and B bare, and
// then steps time by hand.
class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        start({scene("s", json::array({obj("A", {{"components", {{{"type", "Probe"}}}}}), obj("B")}))});
    }
    RectTransform& rect(const char* path) { return find(path).transform(); }
    Tweens& tweens() { return engine->tweens(); }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InOutCubic, Ease::OutBack, Ease::InOutSine, Ease::OutQuad, Ease::InOutQuad,
                   Ease::InOutCirc, Ease::OutFlash}) {
        // Compared exactly, not nearly, because tweens are expected to land on their end values
        // without rounding error.
        EXPECT_EQ(ease(e, 0), 0.0f);
        EXPECT_EQ(ease(e, 1), 1.0f);
    }
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f);  // it overshoots before it settles
    EXPECT_FLOAT_EQ(ease(Ease::OutQuad, 0.5f), 0.75f);
    // The curve is (1 - cos(pi t)) / 2, and the cosine at a quarter of the time is the root of one
    // half.
    EXPECT_FLOAT_EQ(ease(Ease::InOutSine, 0.25f), (1 - std::sqrt(0.5f)) / 2);
    // The first half is (1 - sqrt(1 - (2t)^2)) / 2, so t = 0.25 gives the root of 0.75. The second
    // half mirrors it, hence the plus sign below.
    EXPECT_FLOAT_EQ(ease(Ease::InOutCirc, 0.25f), (1 - std::sqrt(0.75f)) / 2);
    EXPECT_FLOAT_EQ(ease(Ease::InOutCirc, 0.75f), (1 + std::sqrt(0.75f)) / 2);
    // OutFlash: at the end by 4/7 of the time, back at the start by 6/7, at the end again.
    EXPECT_FLOAT_EQ(ease(Ease::OutFlash, 2.0f / 7), 0.5f);
    EXPECT_FLOAT_EQ(ease(Ease::OutFlash, 4.0f / 7), 1.0f);
    EXPECT_NEAR(ease(Ease::OutFlash, 6.0f / 7), 0.0f, 1e-5);
    // Halfway through the last seventh, where the curve climbs from 0 to 1 again.
    EXPECT_NEAR(ease(Ease::OutFlash, 13.0f / 14), 0.5f, 1e-5);
}

TEST_F(TweenTest, ATweenThatNamesNoEaseEasesOutQuad) {
    rect("B").setWorldPosition({0, 0, 0});
    moveTo(rect("B"), {4, 0, 0}, 1);
    engine->frame(0.5);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 3);  // 4 * (1 - 0.5^2)
}

TEST_F(TweenTest, AMoveAlongXLeavesYAndZWhereTheyAre) {
    rect("B").setWorldPosition({0, 2, 3});
    int done = 0;
    moveXTo(rect("B"), 1, 0.2f, defaultEase, [&] { ++done; });
    engine->frame(0.1);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 0.75f);  // OutQuad by default
    rect("B").setWorldPosition({rect("B").worldPosition().x, 5, 3});  // y moved by something else meanwhile
    engine->frame(0.1);
    EXPECT_EQ(rect("B").worldPosition().x, 1.0f);
    // This would be 2 again if the tween wrote back the whole position it started from.
    EXPECT_EQ(rect("B").worldPosition().y, 5.0f);
    EXPECT_EQ(rect("B").worldPosition().z, 3.0f);
    EXPECT_EQ(done, 1);
}

// Angles are in degrees and are not wrapped, so expected values may be negative or above 360.
struct Turn {
    const char* label;
    float from;
    Vec3 to;
    RotateMode mode;
    float half, end;  // z after half the time and at the end
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<Turn> {};

// The ease is linear over one second, so the first check falls on the midpoint of the path taken,
// which shows the direction as well as the end.
TEST_P(RotateTest, TurnsToEulerAnglesTheWayItsModeSays) {
    const Turn& c = GetParam();
    rect("A").setLocalEulerAngles({0, 0, c.from});
    rotateTo(rect("A"), c.to, 1, Ease::Linear, c.mode);
    engine->frame(0.5);
    EXPECT_NEAR(rect("A").localEulerAngles().z, c.half, 1e-3);
    engine->frame(0.5);
    EXPECT_NEAR(rect("A").localEulerAngles().z, c.end, 1e-3);
}

// Fast takes the shorter way: from 0 to 270 it turns back 90, passing -45, and from 350 to 10 it
// goes on 20, passing 360. An exact half turn goes forward. FastBeyond360 follows the numbers as
// given, so 720 makes two full turns and is at 360 halfway.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotateTest,
    ::testing::Values(Turn{"fastForward", 0, {0, 0, 90}, RotateMode::Fast, 45, 90},
                      Turn{"fastTurnsBackRatherThanThreeQuarters", 0, {0, 0, 270}, RotateMode::Fast, -45, -90},
                      Turn{"fastAcrossZero", 350, {0, 0, 10}, RotateMode::Fast, 360, 370},
                      Turn{"fastHalfTurnGoesForward", 0, {0, 0, 180}, RotateMode::Fast, 90, 180},
                      Turn{"beyond360ByTheNumbers", 0, {0, 0, 270}, RotateMode::FastBeyond360, 135, 270},
                      Turn{"beyond360FullTurns", 0, {0, 0, 720}, RotateMode::FastBeyond360, 360, 720}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenTest, IncrementalLoopsKeepTurningTheSameWay) {
    // The settings icon: half a turn a second, each pass another half turn on, eased in and out.
    rotateTo(rect("A"), {0, 0, 180}, 1, Ease::InOutCirc).setLoops(-1, LoopMode::Incremental);
    float last = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        // 0.25 and 0.75 add up to exactly one pass, so each round of the loop ends on a pass
        // boundary.
        engine->frame(0.25);
        // In pass 2 this is 180 + 180 * 0.067, about 192.06.
        EXPECT_NEAR(rect("A").localEulerAngles().z, 180 * (pass - 1) + 180 * ease(Ease::InOutCirc, 0.25f), 1e-2);
        engine->frame(0.75);
        float z = rect("A").localEulerAngles().z;
        EXPECT_NEAR(z, 180 * pass, 1e-2) << "pass " << pass;
        // Fails if a new pass jumps back to the first start or the angle wraps at 360.
        EXPECT_GT(z, last);
        last = z;
    }
}

TEST_F(TweenTest, FiniteIncrementalLoopsEndAfterEveryChange) {
    rect("B").setWorldPosition({1, 0, 0});
    int done = 0;
    // Each pass adds the same change of 1, so three passes run from 1 to 4, not to the named
    // target 2.
    moveTo(rect("B"), {2, 0, 0}, 0.5f, Ease::Linear).setLoops(3, LoopMode::Incremental).onComplete([&] { ++done; });
    // One pass and a half: x is 2 after the first, plus half of the next change.
    engine->frame(0.75);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 2.5f);
    // Runs past the end at 1.5 s, to show that the tween stops at 4 and completes once, not once
    // per pass.
    engine->runSeconds(1);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 4);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ScaleToZeroFollowsInOutCubicAndEndsExactlyOnZeroOnce) {
    int done = 0;
    auto h = scaleTo(rect("A"), {0, 0, 0}, 0.5f, Ease::InOutCubic, [&] { ++done; });
    // InOutCubic at a quarter, half and three quarters of the time: 4t^3, then 1 - (2 - 2t)^3 / 2.
    for (float eased : {0.0625f, 0.5f, 0.9375f}) {
        // A quarter of the duration; the first step leaves the scale at 1 - 0.0625 = 0.9375.
        engine->frame(0.125);
        EXPECT_FLOAT_EQ(rect("A").localScale().x, 1 - eased);
        EXPECT_FLOAT_EQ(rect("A").localScale().z, 1 - eased);
    }
    EXPECT_EQ(done, 0);
    h.kill();  // a killed tween stays where it is and never completes
    EXPECT_FALSE(h.isActive());
    engine->runSeconds(1);
    // Still the value from three quarters of the time, 1 - 0.9375.
    EXPECT_FLOAT_EQ(rect("A").localScale().x, 0.0625f);
    EXPECT_EQ(done, 0);

    rect("A").setLocalScale({1, 1, 1});
    scaleTo(rect("A"), {0, 0, 0}, 0.5f, Ease::InOutCubic, [&] { ++done; });
    frames(30);  // 0.5 s of 60 Hz frames, which add up to a hair less
    // Exact zero is required although the frame times fall just short of the duration.
    EXPECT_EQ(rect("A").localScale(), (Vec3{0, 0, 0}));
    engine->runSeconds(1);
    EXPECT_EQ(done, 1);
    // Neither the killed tween nor the finished one stays in the engine's set.
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    int done = 0;
    auto h = moveTo(rect("B"), {5, 5, 0}, 0.5f, Ease::Linear, [&] { ++done; });
    // Three frames are about 0.05 s, so the object is destroyed while the tween is still under
    // way.
    frames(3);
    destroy(find("B"));
    engine->runSeconds(1);
    EXPECT_FALSE(h.isActive());
    // The completion must not run, since it could use the object that is gone.
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(errors().empty());
}

struct Freeze {
    const char* label;
    bool unscaled;
    float expected;  // rotation after 0.5 s of real time at time scale 0
};

class TweenFreeze : public TweenTest, public ::testing::WithParamInterface<Freeze> {};

TEST_P(TweenFreeze, TimeScaleZeroHoldsScaledTweensOnly) {
    rotateTo(rect("A"), {0, 0, 90}, 1, Ease::Linear).setUnscaledTime(GetParam().unscaled);
    // Set after the tween was made, so the scale has to be read as time passes.
    engine->time().timeScale = 0;
    // Half of a one-second linear turn to 90 gives 45 for the unscaled tween; the scaled one sees
    // no time pass.
    engine->frame(0.5);
    EXPECT_FLOAT_EQ(rect("A").localEulerAngles().z, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenFreeze,
                         ::testing::Values(Freeze{"scaled", false, 0}, Freeze{"unscaled", true, 45}),
                         [](const auto& info) { return std::string(info.param.label); });

// Timeline: waiting until 0.25 s, out until 0.75 s, back until 1.25 s. The frames stop at 0.25,
// 0.5, 1.0 and 1.25 s.
TEST_F(TweenTest, DelayThenYoyoPassesEndBackOnTheStart) {
    rect("B").setWorldPosition({2, 0, 0});
    int done = 0;
    moveTo(rect("B"), {4, 0, 0}, 0.5f, Ease::Linear).setDelay(0.25f).setLoops(2, LoopMode::Yoyo).onComplete([&] { ++done; });
    rect("B").setWorldPosition({0, 0, 0});  // the start is taken when the delay is over
    engine->frame(0.25);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 0);
    engine->frame(0.25);
    // Had the start been taken at creation, as 2, this would be 3.
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 2);  // halfway out
    engine->frame(0.5);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 2);  // halfway back
    engine->frame(0.25);
    EXPECT_EQ(rect("B").worldPosition().x, 0);
    // Once for the whole tween, not at the turning point.
    EXPECT_EQ(done, 1);
}

struct FailingCompletion {
    const char* label;
    bool withOwner;
    const char* line;
};

class TweenCompletionFault : public TweenTest, public ::testing::WithParamInterface<FailingCompletion> {};

TEST_P(TweenCompletionFault, IsOneErrorLineAndTheTweenStillEnds) {
    // A missing reference is logged as an error line; another kind of exception would count as an
    // engine fault and fail the test through the hook.
    auto fail = [] { throw MissingReference("field 'door' is not set"); };
    auto h = scaleTo(rect("A"), {2, 2, 2}, 0.1f, Ease::Linear);
    // With an owner the error line names its class and the given method; without one it names
    // Tween.onComplete. Both name the tweened object.
    if (GetParam().withOwner) h.onComplete(*find("A").getComponent<Probe>(), "Shrunk", fail);
    else h.onComplete(fail);
    // Well past the 0.1 s duration, so a completion that was tried again on later frames would
    // show up as extra lines.
    engine->runSeconds(0.5);
    EXPECT_EQ(errors(), std::vector<std::string>{GetParam().line});
    // The final value is in place even though the completion threw.
    EXPECT_EQ(rect("A").localScale(), (Vec3{2, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenCompletionFault,
    ::testing::Values(FailingCompletion{"owned", true, "Probe.Shrunk on \"A\" stopped: field 'door' is not set"},
                      FailingCompletion{"plain", false, "Tween.onComplete on \"A\" stopped: field 'door' is not set"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace pr::test
