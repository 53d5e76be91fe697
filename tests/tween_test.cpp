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
    for (Ease e : {Ease::Linear, Ease::InOutCubic, Ease::OutBack, Ease::InOutSine, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_EQ(ease(e, 0), 0.0f);
        EXPECT_EQ(ease(e, 1), 1.0f);
    }
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f);  // it overshoots before it settles
    EXPECT_FLOAT_EQ(ease(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ease(Ease::InOutSine, 0.25f), (1 - std::sqrt(0.5f)) / 2);
}

TEST_F(TweenTest, ScaleToZeroFollowsInOutCubicAndEndsExactlyOnZeroOnce) {
    int done = 0;
    auto h = scaleTo(rect("A"), {0, 0, 0}, 0.5f, Ease::InOutCubic, [&] { ++done; });
    // InOutCubic at a quarter, half and three quarters of the time: 4t^3, then 1 - (2 - 2t)^3 / 2.
    for (float eased : {0.0625f, 0.5f, 0.9375f}) {
        engine->frame(0.125);
        EXPECT_FLOAT_EQ(rect("A").localScale().x, 1 - eased);
        EXPECT_FLOAT_EQ(rect("A").localScale().z, 1 - eased);
    }
    EXPECT_EQ(done, 0);
    h.kill();  // a killed tween stays where it is and never completes
    EXPECT_FALSE(h.isActive());
    engine->runSeconds(1);
    EXPECT_FLOAT_EQ(rect("A").localScale().x, 0.0625f);
    EXPECT_EQ(done, 0);

    rect("A").setLocalScale({1, 1, 1});
    scaleTo(rect("A"), {0, 0, 0}, 0.5f, Ease::InOutCubic, [&] { ++done; });
    frames(30);  // 0.5 s of 60 Hz frames, which add up to a hair less
    EXPECT_EQ(rect("A").localScale(), (Vec3{0, 0, 0}));
    engine->runSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectEndsSilently) {
    int done = 0;
    auto h = moveTo(rect("B"), {5, 5, 0}, 0.5f, Ease::Linear, [&] { ++done; });
    frames(3);
    destroy(find("B"));
    engine->runSeconds(1);
    EXPECT_FALSE(h.isActive());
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
    rotateTo(rect("A"), 90, 1, Ease::Linear).setUnscaledTime(GetParam().unscaled);
    engine->time().timeScale = 0;
    engine->frame(0.5);
    EXPECT_FLOAT_EQ(rect("A").localEulerAngles().z, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenFreeze,
                         ::testing::Values(Freeze{"scaled", false, 0}, Freeze{"unscaled", true, 45}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(TweenTest, DelayThenYoyoPassesEndBackOnTheStart) {
    rect("B").setWorldPosition({2, 0, 0});
    int done = 0;
    moveTo(rect("B"), {4, 0, 0}, 0.5f).setDelay(0.25f).setLoops(2, LoopMode::Yoyo).onComplete([&] { ++done; });
    rect("B").setWorldPosition({0, 0, 0});  // the start is taken when the delay is over
    engine->frame(0.25);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 0);
    engine->frame(0.25);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 2);  // halfway out
    engine->frame(0.5);
    EXPECT_FLOAT_EQ(rect("B").worldPosition().x, 2);  // halfway back
    engine->frame(0.25);
    EXPECT_EQ(rect("B").worldPosition().x, 0);
    EXPECT_EQ(done, 1);
}

struct FailingCompletion {
    const char* label;
    bool withOwner;
    const char* line;
};

class TweenCompletionFault : public TweenTest, public ::testing::WithParamInterface<FailingCompletion> {};

TEST_P(TweenCompletionFault, IsOneErrorLineAndTheTweenStillEnds) {
    auto fail = [] { throw MissingReference("field 'door' is not set"); };
    auto h = scaleTo(rect("A"), {2, 2, 2}, 0.1f, Ease::Linear);
    if (GetParam().withOwner) h.onComplete(*find("A").getComponent<Probe>(), "Shrunk", fail);
    else h.onComplete(fail);
    engine->runSeconds(0.5);
    EXPECT_EQ(errors(), std::vector<std::string>{GetParam().line});
    EXPECT_EQ(rect("A").localScale(), (Vec3{2, 2, 2}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TweenCompletionFault,
    ::testing::Values(FailingCompletion{"owned", true, "Probe.Shrunk on \"A\" stopped: field 'door' is not set"},
                      FailingCompletion{"plain", false, "Tween.onComplete on \"A\" stopped: field 'door' is not set"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace pr::test
