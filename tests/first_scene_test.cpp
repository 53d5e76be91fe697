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

class FirstSceneTest : public RealSceneTest {
protected:
    void SetUp() override { open(0); }
    Vec2 centre(const std::string& path) { return screenCentre(path); }
    void pointer(PointerAction a, Vec2 p, int64_t finger = PointerInput::mousePointer) {
        engine->pointer().push({a, p, finger});
        engine->runFrames(1);
    }
    PointerRouter& router() { return engine->pointer(); }
    void tap(const std::string& path) {
        Vec2 c = centre(path);
        pointer(PointerAction::Down, c);
        pointer(PointerAction::Up, c);
        engine->runFrames(2);
    }
    void drag(const std::string& from, const std::string& to) { dragTo(from, centre(to)); }
    void dragTo(const std::string& from, Vec2 b) {
        dragPixels(centre(from), b);
        engine->runFrames(5);
    }
    int starts(const std::string& name) { return sound(name).starts(); }
    bool doorOpens() { return at("Canvas/Door").getComponent<Button>()->interactable; }
};

TEST_F(FirstSceneTest, PlayBothGemsAToyAndOnThroughTheDoor) {
    tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    EXPECT_FALSE(doorOpens());
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    EXPECT_FALSE(doorOpens());
    drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2");
    EXPECT_TRUE(doorOpens());
    EXPECT_EQ(starts("Level1Complete"), 1);
    EXPECT_TRUE(at("Canvas/Door/Star").activeSelf());
    drag("Canvas/Toys/Teddy", "Canvas/ToyBox/Target");
    EXPECT_NE(engine->tree().findPath("Canvas/ToyBox/Inside/Teddy"), nullptr);
    engine->runSeconds(3.5);  // the popup's last frame switches the stars off
    EXPECT_FALSE(at("Canvas/Door/Star").activeSelf());
    tap("Canvas/Door");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 2);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_F(FirstSceneTest, AGemPlacedBeforeGoingHomeStillCounts) {
    tap("Canvas/Play");
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    tap("Canvas/Home");
    ASSERT_EQ(engine->scenes().activeBuildIndex(), 0);
    tap("Canvas/Play");
    ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
    drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2");
    EXPECT_TRUE(doorOpens());  // the first gem after coming back completes the door
    EXPECT_EQ(starts("Level1Complete"), 1);
}

TEST_F(FirstSceneTest, EachEngineStartsTheGemCounterAndTheRegistryAfresh) {
    tap("Canvas/Play");
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    ASSERT_EQ(TriggerItems::diamondCount, 1);
    EngineOptions o = engine->options();
    engine.reset();
    engine = std::make_unique<Engine>(o);
    EXPECT_EQ(TriggerItems::diamondCount, 0);
    EXPECT_FALSE(AudioManager::instance.valid());
    engine->scenes().loadNow(0);
    engine->runFrames(2);
    tap("Canvas/Play");
    drag("Canvas/Gems/Gem1", "Canvas/Door/Slot1");
    EXPECT_FALSE(doorOpens());  // a new game: one gem is not yet two
    drag("Canvas/Gems/Gem2", "Canvas/Door/Slot2");
    EXPECT_TRUE(doorOpens());
}

// --- A gem released between the two slots -----------------------------------

class SlotSeamTest : public FirstSceneTest {
protected:
    void SetUp() override {
        FirstSceneTest::SetUp();
        tap("Canvas/Play");
    }
    /// The window point a fraction `t` of the way from Slot1's centre to Slot2's.
    Vec2 between(float t) {
        Vec2 a = centre("Canvas/Door/Slot1"), b = centre("Canvas/Door/Slot2");
        return a + (b - a) * t;
    }
    bool filled(const std::string& slot) { return !at(slot).getComponent<BoxCollider2D>()->isEnabled(); }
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
    at("Canvas/Door/Slot1").transform().setAnchoredPosition({-90, 80});
    at("Canvas/Door/Slot2").transform().setAnchoredPosition({90, 80});
    engine->runFrames(1);
    GameObject& gem = at("Canvas/Gems/Gem1");
    dragTo("Canvas/Gems/Gem1", between(0.5f));
    EXPECT_FALSE(gem.activeSelf());
    std::string first = filledSlots();
    EXPECT_TRUE(first == "Slot1" || first == "Slot2") << "filled: " << first;
    EXPECT_EQ(TriggerItems::diamondCount, 1);
    EXPECT_FALSE(doorOpens());
    EXPECT_EQ(starts("drop"), 1);

    std::string other = first == "Slot1" ? "Canvas/Door/Slot2" : "Canvas/Door/Slot1";
    drag("Canvas/Gems/Gem2", other);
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
    Rect door = Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(at("Canvas/Door").transform());
    for (const char* slot : {"Canvas/Door/Slot1", "Canvas/Door/Slot2"}) {
        Rect r = Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(at(slot).transform());
        EXPECT_GE(r.x, door.x) << slot;
        EXPECT_LE(r.x + r.width, door.x + door.width) << slot;
    }
    GameObject& gem = at("Canvas/Gems/Gem1");
    dragTo("Canvas/Gems/Gem1", between(GetParam().along));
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
    engine->runFrames(2);
    ASSERT_EQ(engine->windowWidth(), 1280);
    pointer(PointerAction::Down, {80, 73});
    ASSERT_EQ(router().receiver(), &at("Canvas/Home"));
    pointer(PointerAction::Down, {440, 637});
    pointer(PointerAction::Move, {450, 600});
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_1");  // Home was not clicked in between
    EXPECT_EQ(router().receiver(), &at("Canvas/Home"));
    EXPECT_EQ(at("Canvas/Gems/Gem1").parent(), &at("Canvas/Gems"));  // nor was the gem picked up
    pointer(PointerAction::Up, {450, 600});  // released away from Home: no click either
    engine->runFrames(2);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_1");
    EXPECT_FALSE(router().pressed());
    tap("Canvas/Home");  // the next press is an ordinary one
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 0);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

class HeldFingerTest : public FirstSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HeldFingerTest, APressWhoseSceneEndedReachesNobody) {
    // Finger 1 on Home, finger 2 on a gem, lift 1 (Home leads to the menu), move 2.
    engine->scenes().loadNow(1);
    engine->runFrames(2);
    engine->device().setMultiTouch(GetParam());
    GameObject* gem = &at("Canvas/Gems/Gem1");
    pointer(PointerAction::Down, {80, 73}, 1);
    pointer(PointerAction::Down, {440, 637}, 2);
    EXPECT_EQ(router().receiver(2), GetParam() ? gem : nullptr);
    pointer(PointerAction::Up, {80, 73}, 1);
    ASSERT_EQ(engine->scenes().activeBuildIndex(), 0);
    pointer(PointerAction::Move, {450, 600}, 2);
    pointer(PointerAction::Move, {460, 580}, 2);
    EXPECT_EQ(router().receiver(2), nullptr);
    pointer(PointerAction::Up, {460, 580}, 2);
    tap("Canvas/Play");  // the menu goes on as usual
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
            Vec3 canvas = at("Canvas").transform().localScale();
            Vec2 size = o->transform().size();
            float smaller = std::min(size.x * s.x / canvas.x, size.y * s.y / canvas.y);
            EXPECT_GE(smaller, 145) << engine->scenes().activeSceneName() << " " << o->path();
        }
    }
}

}  // namespace
}  // namespace pr::test
