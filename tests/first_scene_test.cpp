// The real main menu and first play scene, played with a finger: Play, both
// gems into the door, a toy into the box, the door leading on, the gem
// counter carried over a trip home and back (and not over a new engine), a
// gem released between the slots, and presses held across a scene switch.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "platform/device/Device.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Button.h"
#include "reactions/TriggerItems.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

/// A carry let go over a target plays out over the physics steps after the
/// release (50 a second against 60 frames): the trigger, then what it sets off.
constexpr Pace kDrop{.after = 5};

class FirstSceneTest : public RealSceneTest {
protected:
    void SetUp() override { open("MainMenu"); }
    PointerRouter& router() { return engine->pointer(); }
    int starts(const std::string& name) { return sound(name).starts(); }
    bool doorOpens() { return find("Canvas/Door").getComponent<Button>()->interactable; }
};

TEST_F(FirstSceneTest, PlayBothGemsAToyAndOnThroughTheDoor) {
    finger().tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    liftCurtain();
    EXPECT_FALSE(doorOpens());
    finger().drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1", kDrop);
    EXPECT_FALSE(doorOpens());
    finger().drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2", kDrop);
    EXPECT_TRUE(doorOpens());
    EXPECT_EQ(starts("Level1Complete"), 1);
    EXPECT_TRUE(find("Canvas/Door/Star").activeSelf());
    finger().drag("Canvas/Toys/Teddy", "Canvas/ToyBox/Target", kDrop);
    EXPECT_NE(engine->tree().findPath("Canvas/ToyBox/Inside/Teddy"), nullptr);
    engine->runSeconds(3.5);  // the popup's last frame switches the stars off
    EXPECT_FALSE(find("Canvas/Door/Star").activeSelf());
    finger().tap("Canvas/Door");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 2);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_F(FirstSceneTest, AGemPlacedBeforeGoingHomeStillCounts) {
    finger().tap("Canvas/Play");
    liftCurtain();
    finger().drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1", kDrop);
    finger().tap("Canvas/Home");
    ASSERT_EQ(engine->scenes().activeBuildIndex(), 0);
    finger().tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    liftCurtain();
    finger().drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2", kDrop);
    EXPECT_TRUE(doorOpens());  // the first gem after coming back completes the door
    EXPECT_EQ(starts("Level1Complete"), 1);
}

TEST_F(FirstSceneTest, EachEngineStartsTheGemCounterAndTheRegistryAfresh) {
    finger().tap("Canvas/Play");
    liftCurtain();
    finger().drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1", kDrop);
    ASSERT_EQ(TriggerItems::diamondCount, 1);
    EngineOptions o = engine->options();
    engine.reset();
    engine = std::make_unique<Engine>(o);
    EXPECT_EQ(TriggerItems::diamondCount, 0);
    EXPECT_FALSE(AudioManager::instance.valid());
    engine->scenes().loadNow(0);
    engine->runFrames(2);
    finger().tap("Canvas/Play");
    liftCurtain();
    finger().drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1", kDrop);
    EXPECT_FALSE(doorOpens());  // a new game: one gem is not yet two
    finger().drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2", kDrop);
    EXPECT_TRUE(doorOpens());
}

// --- A gem released between the two slots -----------------------------------

class SlotSeamTest : public FirstSceneTest {
protected:
    void SetUp() override {
        FirstSceneTest::SetUp();
        finger().tap("Canvas/Play");
        liftCurtain();
    }
    /// The window point a fraction `t` of the way from Slot1's centre to Slot2's.
    Vec2 between(float t) {
        Vec2 a = screenCentre("Canvas/Door/Slot1"), b = screenCentre("Canvas/Door/Slot2");
        return a + (b - a) * t;
    }
    bool filled(const std::string& slot) { return !find(slot).getComponent<BoxCollider2D>()->isEnabled(); }
    std::string filledSlots() {
        std::string s;
        for (const char* slot : {"Slot1", "Slot2"})
            if (filled(std::string("Canvas/Door/") + slot)) s += s.empty() ? slot : std::string(" ") + slot;
        return s;
    }
};

TEST_F(SlotSeamTest, AGemOnTheSeamOfTouchingSlotsFillsOneAndTheOtherGemFillsTheOther) {
    // The slots as they once stood, edge to edge: a gem released on the seam
    // overlaps both, and both begins come from the same physics step.
    find("Canvas/Door/Slot1").transform().setAnchoredPosition({-90, 80});
    find("Canvas/Door/Slot2").transform().setAnchoredPosition({90, 80});
    engine->runFrames(1);
    GameObject& gem = find("Canvas/Gems/Gem1");
    finger().drag("Canvas/Gems/Gem1", between(0.5f), kDrop);
    EXPECT_FALSE(gem.activeSelf());
    std::string first = filledSlots();
    EXPECT_TRUE(first == "Slot1" || first == "Slot2") << "filled: " << first;
    EXPECT_EQ(TriggerItems::diamondCount, 1);
    EXPECT_FALSE(doorOpens());
    EXPECT_EQ(starts("drop"), 1);

    std::string other = first == "Slot1" ? "Canvas/Door/Slot2" : "Canvas/Door/Slot1";
    finger().drag("Canvas/Gems/Gem2", other, kDrop);
    EXPECT_EQ(filledSlots(), "Slot1 Slot2");
    EXPECT_TRUE(doorOpens());
    EXPECT_EQ(TriggerItems::diamondCount, 0);
    EXPECT_EQ(starts("Level1Complete"), 1);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

struct SeamCase {
    const char* label;
    float along;  // 0 at Slot1's centre, 1 at Slot2's
    const char* filled;
};

class SlotGapTest : public SlotSeamTest, public ::testing::WithParamInterface<SeamCase> {};

TEST_P(SlotGapTest, TheSlotsStandApartInsideTheDoorSoAReleaseNeverMeetsBoth) {
    Rect door = Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(find("Canvas/Door").transform());
    for (const char* slot : {"Canvas/Door/Slot1", "Canvas/Door/Slot2"}) {
        Rect r = Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(find(slot).transform());
        EXPECT_GE(r.x, door.x) << slot;
        EXPECT_LE(r.x + r.width, door.x + door.width) << slot;
    }
    GameObject& gem = find("Canvas/Gems/Gem1");
    finger().drag("Canvas/Gems/Gem1", between(GetParam().along), kDrop);
    EXPECT_EQ(filledSlots(), GetParam().filled);
    EXPECT_EQ(gem.activeSelf(), std::string(GetParam().filled).empty());
    EXPECT_EQ(TriggerItems::diamondCount, std::string(GetParam().filled).empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Releases, SlotGapTest,
                         ::testing::Values(SeamCase{"onSlot1", 0.0f, "Slot1"}, SeamCase{"nearSlot1", 0.3f, "Slot1"},
                                           SeamCase{"midway", 0.5f, ""}, SeamCase{"nearSlot2", 0.7f, "Slot2"},
                                           SeamCase{"onSlot2", 1.0f, "Slot2"}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- Presses held across a scene switch ----------------------------------------

TEST_F(FirstSceneTest, ASecondPressWhileOneIsHeldIsIgnoredAndClicksNothing) {
    // The mouse script that once reached freed memory: a press on Home, a
    // second press on a gem without a release between, a move.
    engine->scenes().loadNow(1);
    liftCurtain();
    ASSERT_EQ(engine->windowWidth(), 1280);
    finger().down({80, 73});
    ASSERT_EQ(router().receiver(), &find("Canvas/Home"));
    finger().down({440, 637});
    finger().move({450, 600});
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_1");  // Home was not clicked in between
    EXPECT_EQ(router().receiver(), &find("Canvas/Home"));
    EXPECT_EQ(find("Canvas/Gems/Gem1").parent(), &find("Canvas/Gems"));  // nor was the gem picked up
    finger().up({450, 600});  // released away from Home: no click either
    engine->runFrames(2);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_1");
    EXPECT_FALSE(router().pressed());
    finger().tap("Canvas/Home");  // the next press is an ordinary one
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 0);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

class HeldFingerTest : public FirstSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldFingerTest, APressWhoseSceneEndedReachesNobody) {
    // Finger 1 on Home, finger 2 on a gem, lift 1 (Home leads to the menu), move 2.
    engine->scenes().loadNow(1);
    liftCurtain();
    engine->device().setMultiTouch(GetParam());
    GameObject* gem = &find("Canvas/Gems/Gem1");
    finger(1).down({80, 73});
    finger(2).down({440, 637});
    EXPECT_EQ(router().receiver(2), GetParam() ? gem : nullptr);
    finger(1).up({80, 73});
    ASSERT_EQ(engine->scenes().activeBuildIndex(), 0);
    finger(2).move({450, 600});
    finger(2).move({460, 580});
    EXPECT_EQ(router().receiver(2), nullptr);
    finger(2).up({460, 580});
    finger().tap("Canvas/Play");  // the menu goes on as usual
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_1");
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

INSTANTIATE_TEST_SUITE_P(MultiTouch, HeldFingerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "on" : "off"; });

TEST_F(FirstSceneTest, EveryButtonAndDraggedPictureIsBigEnoughForAFinger) {
    for (int scene = 0; scene < engine->scenes().sceneCount(); ++scene) {
        engine->scenes().loadNow(scene);
        for (const auto& o : engine->tree().allObjects()) {
            bool touchable = o->getComponent<Button>() || o->getComponent<PointerHandler>();
            if (!touchable || !o->activeInHierarchy()) continue;
            Vec3 s = o->transform().lossyScale();
            Vec3 canvas = find("Canvas").transform().localScale();
            Vec2 size = o->transform().size();
            float smaller = std::min(size.x * s.x / canvas.x, size.y * s.y / canvas.y);
            EXPECT_GE(smaller, 145) << engine->scenes().activeSceneName() << " " << o->path();
        }
    }
}

}  // namespace
}  // namespace pr::test
