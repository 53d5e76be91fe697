// What the game's scene files call by name: the light buttons sound as a
// child expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

// ---- the light buttons ---------------------------------------------------------------------

// Every light button clicks; a lamp or bulb also makes the light's switch
// sound, while a candle has its own sounds for going out and being lit.
struct LightCase {
    const char* scene;
    const char* button;
    const char* picture;   // the light's child 0, which the button puts out
    bool switchSound;      // "LightBtn" plays
    const char* ownSound;  // the light's own sound at the first press, or null
};
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.scene << " " << c.button; }

class LightButtons : public RealSceneTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightButtons, EachPressClicksAndPlaysTheLightsSound) {
    const LightCase& c = GetParam();
    open(c.scene);
    ASSERT_TRUE(find(c.picture).activeSelf());
    std::map<std::string, int> before;
    for (const char* n : {"Click", "LightBtn", "CandleOff"}) before[n] = sound(n).starts();
    finger().tap(c.button);
    EXPECT_FALSE(find(c.picture).activeSelf()) << "the press reached the light";
    EXPECT_EQ(sound("Click").starts(), before["Click"] + 1);
    EXPECT_EQ(sound("LightBtn").starts(), before["LightBtn"] + (c.switchSound ? 1 : 0));
    if (c.ownSound) EXPECT_EQ(sound(c.ownSound).starts(), before[c.ownSound] + 1);
    finger().tap(c.button);  // and again when it is lit
    EXPECT_TRUE(find(c.picture).activeSelf());
    EXPECT_EQ(sound("Click").starts(), before["Click"] + 2);
    EXPECT_EQ(sound("LightBtn").starts(), before["LightBtn"] + (c.switchSound ? 2 : 0));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LightButtons,
    ::testing::Values(LightCase{"Level_2", "Canvas/Lamp", "Canvas/Lamp/Lit", true, nullptr},
                      LightCase{"Level_2", "Canvas/candle/Wick", "Canvas/candle/Wick/Flame", false, "CandleOff"},
                      LightCase{"Level_3", "Canvas/Lamp", "Canvas/Lamp/Lit", true, nullptr},
                      LightCase{"Level_5", "Canvas/candle/Wick", "Canvas/candle/Wick/Flame", false, "CandleOff"}),
    [](const auto& info) {
        std::string n = std::string(info.param.scene) + "_" + info.param.button;
        std::replace(n.begin(), n.end(), '/', '_');
        return n;
    });

}  // namespace
}  // namespace pr::test
