// The home and yard (the scene at build index 2) as it ships: the play-through
// script of docs/, the cart's door and ride, the horse and its hut, and a room
// left in the middle of a carry.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Script.h"
#include "characters/PlayerDrag.h"
#include "audio/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/pictures/PictureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

constexpr float kEps = 1e-3f;

class HomeSceneTest : public RealSceneTest {
protected:
    void SetUp() override { open("Level_2"); }
    /// Leads the horse by a point low on its body, so that its pivot lands on `onto`.
    void leadHorseBy(const std::string& horse, const std::string& onto) {
        Camera cam{engine->windowWidth(), engine->windowHeight()};
        Rect r = cam.screenRect(find(horse).transform());
        Vec2 grip{0, r.height * 0.35f};
        Vec2 a = screenCentre(horse) + grip, b = screenCentre(onto) + grip;
        finger().drag(a, b);
        engine->runFrames(9);
    }
};

TEST_F(HomeSceneTest, ThePlayThroughLeavesEveryoneWhereTheChildPutThem) {
    Vec3 cartStart = find("Canvas/Cart").transform().worldPosition();
    play(std::string(PLAYROOM_SOURCE_ASSETS) + "/../docs/level2_play.txt");
    EXPECT_TRUE(errors().empty()) << errors().front();
    EXPECT_FALSE(find("Canvas/PlayerPanel").activeSelf());
    // Fruit and crown on the queen, the king on the swing, the boy back from his ride.
    EXPECT_NE(engine->tree().findPath("Canvas/front/queen/HandL/Apple"), nullptr);
    EXPECT_NE(engine->tree().findPath("Canvas/front/queen/CrownSlot/Crown"), nullptr);
    EXPECT_NE(engine->tree().findPath("Canvas/rope/swing/king"), nullptr);
    EXPECT_EQ(find("Canvas/rope").getComponent<Animator>()->currentState(), "swing");
    EXPECT_TRUE(sound("Swing").isPlaying());
    GameObject& boy = find("Canvas/Cart/sitpos/boy");
    EXPECT_NEAR(boy.transform().localScale().x, 0.6f, kEps);
    // The horse came out of its hut, wears the seat, and the girl rides one unit above its back.
    EXPECT_EQ(logged("Into the Hut"), 1);
    EXPECT_GE(logged("Out Of Hut"), 1);
    GameObject& back = find("Canvas/front/Horse/Back");
    EXPECT_EQ(back.tag(), "back");
    EXPECT_NE(engine->tree().findPath("Canvas/front/Horse/Back/Saddle"), nullptr);
    GameObject& girl = find("Canvas/front/Horse/Back/girl");
    EXPECT_NEAR(girl.transform().worldPosition().y, back.transform().worldPosition().y + 1, kEps);
    // The ride ended where it began: door unlocked, engine quiet.
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), "idel");
    EXPECT_NEAR(find("Canvas/Cart").transform().worldPosition().x, cartStart.x, 1e-2f);
    EXPECT_NEAR(find("Canvas/Cart").transform().worldPosition().y, cartStart.y, 1e-2f);
    EXPECT_TRUE(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled());
    EXPECT_FALSE(sound("CartMove").isPlaying());
    // The lamp's and the candle's first presses put them out; two taps made it night.
    EXPECT_FALSE(find("Canvas/Lamp/Lit").activeSelf());
    EXPECT_FALSE(find("Canvas/Lamp/Fire").activeSelf());
    EXPECT_FALSE(find("Canvas/candle/Wick/Flame").activeSelf());
    EXPECT_EQ(sound("CandleOff").starts(), 1);
    EXPECT_TRUE(find("Canvas/Window/Night").activeSelf());
    EXPECT_FALSE(find("Canvas/Window/Day").activeSelf());
}

// The window answers the press itself, as a light switch does: the next sky
// shows while the finger is still down, and the lift changes nothing more.
TEST_F(HomeSceneTest, TheWindowShowsTheNextSkyOnThePressAndNotAgainAtTheLift) {
    Vec2 at = screenCentre("Canvas/Window");
    int clicks = sound("Click").starts();
    finger().down(at);
    EXPECT_TRUE(find("Canvas/Window/Evening").activeSelf());
    EXPECT_FALSE(find("Canvas/Window/Day").activeSelf());
    EXPECT_EQ(sound("Click").starts(), clicks + 1);
    engine->runFrames(30);  // held half a second
    finger().up(at);
    engine->runFrames(2);
    EXPECT_TRUE(find("Canvas/Window/Evening").activeSelf());
    EXPECT_FALSE(find("Canvas/Window/Night").activeSelf());
    EXPECT_EQ(sound("Click").starts(), clicks + 1);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The panel's figures speak when picked up, by their names in the scene:
// "queen" and "girl" are on the female list, "king" and "boy" are not. Each
// of a figure's three voices comes about a third of the time.
TEST_F(HomeSceneTest, EachFigureOfThePanelSpeaksWithTheVoiceOfItsName) {
    const char* female[] = {"Female1", "Female2", "Female3"};
    const char* male[] = {"Male1", "Male2", "Male3"};
    for (const char* n : female) EXPECT_EQ(sound(n).clip()->name(), n) << "the clip of " << n;
    for (const char* n : male) EXPECT_EQ(sound(n).clip()->name(), n) << "the clip of " << n;
    struct Case {
        const char* figure;
        bool speaksFemale;
    };
    const Case cases[] = {{"queen", true}, {"king", false}, {"girl", true}, {"boy", false}};
    run("tap ChracterBtn\nwait 0.4\n");
    constexpr int kTaps = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        std::string path = std::string("Canvas/PlayerPanel/") + c.figure;
        ASSERT_TRUE(exists(path));
        std::map<std::string, int> before;
        for (const char* n : female) before[n] = sound(n).starts();
        for (const char* n : male) before[n] = sound(n).starts();
        std::string taps;
        for (int i = 0; i < kTaps; ++i) taps += "tap " + path + "\nframes 3\n";  // back in the panel each time
        run(taps);
        ASSERT_TRUE(exists(path)) << "the tapped figure went back into its panel";
        for (const char* n : female) {
            int spoke = sound(n).starts() - before[n];
            if (!c.speaksFemale) EXPECT_EQ(spoke, 0) << n;
            else EXPECT_TRUE(spoke > kTaps / 3 - 25 && spoke < kTaps / 3 + 25) << n << ": " << spoke;
        }
        for (const char* n : male) {
            int spoke = sound(n).starts() - before[n];
            if (c.speaksFemale) EXPECT_EQ(spoke, 0) << n;
            else EXPECT_TRUE(spoke > kTaps / 3 - 25 && spoke < kTaps / 3 + 25) << n << ": " << spoke;
        }
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(HomeSceneTest, TheCartsDoorOpensClosesEmptyAndDrivesOffWithAPassenger) {
    Vec3 parked = find("Canvas/Cart").transform().worldPosition();
    BoxCollider2D& seat = *find("Canvas/Cart/sitpos").getComponent<BoxCollider2D>();
    EXPECT_FALSE(seat.isEnabled());  // closed at the start: the seat takes nobody
    run("tap Canvas/Cart/Door\nframes 2\n");
    EXPECT_TRUE(seat.isEnabled());
    EXPECT_EQ(sound("CartDoor").starts(), 1);
    run("tap Canvas/Cart/Door\nframes 2\n");  // closed on an empty seat: no ride
    EXPECT_FALSE(seat.isEnabled());
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), "idel");
    EXPECT_TRUE(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled());
    run("tap ChracterBtn\nwait 0.4\ndrag boy to Canvas/Chair/sitpos\ntap ChracterBtn\ntap "
        "Canvas/Cart/Door\nwait 0.4\n"
        "drag Canvas/Chair/sitpos/boy to Canvas/Cart/sitpos\nwait 0.2\ntap Canvas/Cart/Door\nframes 2\n");
    ASSERT_NE(engine->tree().findPath("Canvas/Cart/sitpos/boy"), nullptr);
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), "buggyforwrd");
    EXPECT_FALSE(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled());
    EXPECT_TRUE(sound("CartMove").isPlaying());
    // It drives along the ground it stands on, away and back.
    run("wait 1.5\n");
    Vec3 away = find("Canvas/Cart").transform().worldPosition();
    EXPECT_LT(away.x, parked.x - 1);
    EXPECT_NEAR(away.y, parked.y, 1e-2f);
    run("wait 2.6\n");
    EXPECT_NEAR(find("Canvas/Cart").transform().worldPosition().y, parked.y, 1e-2f);
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), "idel");
    EXPECT_TRUE(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled());
    EXPECT_FALSE(sound("CartMove").isPlaying());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(HomeSceneTest, TheSaddledHorseIsRefusedByTheHutAndEntersUnsaddled) {
    run("drag Saddle to Canvas/Yard/Horse/Back\nwait 0.2\n");
    ASSERT_NE(engine->tree().findPath("Canvas/Yard/Horse/Back/Saddle"), nullptr);
    leadHorseBy("Canvas/Yard/Horse", "Canvas/Yard/Hut");  // by its legs: the seat covers its middle
    EXPECT_EQ(logged("Into the Hut"), 0);
    ASSERT_NE(engine->tree().findPath("Canvas/front/Horse/Back/Saddle"), nullptr);
    run("drag Canvas/front/Horse/Back/Saddle to Canvas/Table\nwait 0.2\n");
    leadHorseBy("Canvas/front/Horse", "Canvas/Chair");
    leadHorseBy("Canvas/front/Horse", "Canvas/Yard/Hut");
    EXPECT_EQ(logged("Into the Hut"), 1);
    EXPECT_NEAR(find("Canvas/Yard/Horse").transform().localScale().x, 0.3f, kEps);
    EXPECT_EQ(find("Canvas/Yard/Horse/Back").tag(), "Untagged");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(HomeSceneTest, APassengerTakenOutMidRideLeavesTheRideToFinishAsUsual) {
    run("tap ChracterBtn\nwait 0.4\ndrag boy to Canvas/Chair/sitpos\ntap ChracterBtn\ntap "
        "Canvas/Cart/Door\nwait 0.4\n"
        "drag Canvas/Chair/sitpos/boy to Canvas/Cart/sitpos\nwait 0.2\ntap Canvas/Cart/Door\nwait 1\n"
        "drag Canvas/Cart/sitpos/boy to Canvas/Sofa/sitpos\nwait 3.5\n");
    EXPECT_NE(engine->tree().findPath("Canvas/Sofa/sitpos/boy"), nullptr);
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), "idel");
    EXPECT_TRUE(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled());
    EXPECT_FALSE(sound("CartMove").isPlaying());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The swing swings while someone sits on it; when its rider is taken off
// mid-swing, it hangs upright again.
TEST_F(HomeSceneTest, TheSwingComesToRestUprightWhenItsRiderGetsOff) {
    run("tap ChracterBtn\nwait 0.4\ndrag king to Canvas/rope/swing\nwait 1.3\n");
    ASSERT_TRUE(exists("Canvas/rope/swing/king"));
    const RectTransform& rope = find("Canvas/rope").transform();
    ASSERT_GT(std::fabs(rope.localEulerAngles().z), 3) << "it swings while the king sits on it";
    float left = rope.localEulerAngles().z;
    finger().down(screenCentre("Canvas/rope/swing/king"));  // taken off: the swing swings back, no jump
    engine->runFrames(3);
    EXPECT_EQ(find("Canvas/rope").getComponent<Animator>()->currentState(), "idel");
    EXPECT_GT(std::fabs(rope.localEulerAngles().z), std::fabs(left) / 2);
    EXPECT_LT(std::fabs(rope.localEulerAngles().z), std::fabs(left) + kEps);
    finger().up(screenCentre("Canvas/Sofa/sitpos"));
    run("drag king to Canvas/Sofa/sitpos\nwait 0.8\n");
    ASSERT_TRUE(exists("Canvas/Sofa/sitpos/king"));
    EXPECT_EQ(find("Canvas/rope").getComponent<Animator>()->currentState(), "idel");
    EXPECT_NEAR(rope.localEulerAngles().z, 0, kEps);
    EXPECT_FALSE(sound("Swing").isPlaying());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The saddle takes its fixed scales (0.4 in the tray, 1 carried, 0.8 of the
// tray's scale on the back): in its tray it is a finger's size, on the
// horse's back a saddle a fraction of the horse that leaves its head free, and
// a rider put on it sits in its seat.
TEST_F(HomeSceneTest, TheSaddleIsAFingersSizeInItsTrayAndASaddleOnTheHorseWithTheRiderInIt) {
    const float unit = engine->tree().find("Canvas")->transform().lossyScale().x;  // one canvas unit
    auto across = [&](const std::string& path) {
        const RectTransform& t = find(path).transform();
        return Vec2{t.sizeDelta().x * t.lossyScale().x / unit, t.sizeDelta().y * t.lossyScale().y / unit};
    };
    EXPECT_GE(across("Canvas/SeatTray/Saddle").x, 145) << "waiting in the tray";
    run("drag Saddle to Canvas/Table\nwait 0.3\n");  // let go anywhere: back in the tray at 0.4
    ASSERT_TRUE(exists("Canvas/SeatTray/Saddle"));
    EXPECT_GE(across("Canvas/SeatTray/Saddle").x, 145) << "back in the tray";
    EXPECT_GE(std::min(across("Canvas/Yard/Horse/Back").x, across("Canvas/Yard/Horse/Back").y), 145);

    run("drag Saddle to Canvas/Yard/Horse/Back\nwait 0.3\n");
    ASSERT_TRUE(exists("Canvas/Yard/Horse/Back/Saddle"));
    Vec2 saddle = across("Canvas/Yard/Horse/Back/Saddle"), horse = across("Canvas/Yard/Horse");
    EXPECT_LE(saddle.x, horse.x / 2);
    EXPECT_LE(saddle.y, horse.y / 2);
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    Rect seat = cam.screenRect(find("Canvas/Yard/Horse/Back/Saddle").transform());
    Rect body = cam.screenRect(find("Canvas/Yard/Horse").transform());
    EXPECT_GT(seat.x, body.x + body.width * 0.25f) << "the horse's head, on the left, stays free";

    run("tap ChracterBtn\nwait 0.4\ndrag girl to Canvas/Yard/Horse/Back\nwait 0.3\n");
    ASSERT_TRUE(exists("Canvas/Yard/Horse/Back/girl"));
    Rect rider = cam.screenRect(find("Canvas/Yard/Horse/Back/girl").transform());
    float hips = rider.y + rider.height * (0.5f + 60.0f / 340);  // the picture's hips, 60 of its 340 below its centre
    EXPECT_GT(hips, seat.y) << "not standing on top of the saddle";
    EXPECT_LT(hips, seat.y + seat.height / 2) << "in the saddle's seat, its upper part";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The bed, the sofa and the chair stand side by side, none in front of
// another; a figure put in bed lies on its mattress (130 of the picture's 220
// from its top), its length between the headboard and the footboard (the
// picture's 48 and 252 of 300).
TEST_F(HomeSceneTest, TheBedSofaAndChairStandApartAndAFigureInBedLiesOnIt) {
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    const char* furniture[] = {"Canvas/Bedroom", "Canvas/Sofa", "Canvas/Chair"};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            Rect x = cam.screenRect(find(furniture[i]).transform()), y = cam.screenRect(find(furniture[j]).transform());
            bool overlap = x.x < y.x + y.width && y.x < x.x + x.width && x.y < y.y + y.height && y.y < x.y + x.height;
            EXPECT_FALSE(overlap) << furniture[i] << " and " << furniture[j];
        }
    run("tap ChracterBtn\nwait 0.4\ndrag girl to Canvas/Bedroom/Bed\ntap ChracterBtn\nwait 0.4\n");
    ASSERT_TRUE(exists("Canvas/Bedroom/girl"));
    Rect bed = cam.screenRect(find("Canvas/Bedroom").transform());
    const RectTransform& girl = find("Canvas/Bedroom/girl").transform();
    EXPECT_NEAR(std::fabs(girl.worldRotation()), 90, kEps) << "lying down";
    Vec2 c = screenCentre("Canvas/Bedroom/girl");
    EXPECT_NEAR((c.y - bed.y) / bed.height, 130.0f / 220, 0.03f) << "on the mattress";
    float length = cam.screenRect(girl).width;  // her height, lying along the bed
    EXPECT_GE(c.x - length / 2, bed.x + bed.width * 40 / 300) << "her head on the bed, by the headboard";
    EXPECT_LE(c.x + length / 2, bed.x + bed.width * 260 / 300) << "her feet on the bed";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A figure sent home to its panel takes its place's size again (the panel
// shows its figures smaller than the room does), where it was let go.
TEST_F(HomeSceneTest, AFigureBackInItsPanelTakesThePanelsSizeWhereItWasLetGo) {
    run("tap ChracterBtn\nwait 0.4\ndrag queen to Canvas/Sofa/sitpos\nwait 0.3\n");
    Vec2 drop = screenCentre("Canvas/PlayerPanel/girl") + Vec2{0, 40};
    int returned = logged("Player Returning");
    finger().drag(screenCentre("Canvas/Sofa/sitpos/queen"), drop);
    engine->runFrames(5);
    ASSERT_TRUE(exists("Canvas/PlayerPanel/queen"));
    const RectTransform& queen = find("Canvas/PlayerPanel/queen").transform();
    const RectTransform& king = find("Canvas/PlayerPanel/king").transform();
    EXPECT_NEAR(queen.localScale().x, king.localScale().x, kEps);
    EXPECT_NEAR(queen.localScale().y, king.localScale().y, kEps);
    Vec2 c = screenCentre("Canvas/PlayerPanel/queen");
    EXPECT_NEAR(c.x, drop.x, 2);
    EXPECT_NEAR(c.y, drop.y, 2);
    EXPECT_EQ(logged("Player Returning"), returned + 1);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A child lets a figure go with its body over the seat, not its knees: held by
// its middle and let go low on the sofa or the chair, it sits down, at every shape.
TEST_F(HomeSceneTest, AFigureLetGoLowOverASeatSitsDown) {
    const std::pair<int, int> shapes[] = {{1024, 768}, {1280, 720}, {2100, 900}};
    for (auto [w, h] : shapes) {
        for (const char* seat : {"Canvas/Sofa", "Canvas/Chair"}) {
            SCOPED_TRACE(std::string(seat) + " at " + std::to_string(w) + "x" + std::to_string(h));
            open("Level_2", {.width = w, .height = h});
            run("tap ChracterBtn\nwait 0.4\n");
            Camera cam{engine->windowWidth(), engine->windowHeight()};
            Rect r = cam.screenRect(find(seat).transform());
            finger().drag(screenCentre("Canvas/PlayerPanel/queen"), {r.x + r.width / 2, r.y + r.height * 0.8f});
            engine->runFrames(10);
            EXPECT_TRUE(exists(std::string(seat) + "/sitpos/queen"));
            EXPECT_TRUE(errors().empty()) << errors().front();
        }
    }
}

// Going home, a figure looks at its holders one by one and needs the place
// for given-back items only when a holder has one: each case ends exactly at
// the step that lacks something, after the steps before it.
struct ReturnCase {
    const char* label;
    bool placeForItems;          // the room's "resetcandy" is there
    int holders;                 // entries of grabChilds kept
    const char* heldBy;          // the holder given the mask, or null
    std::vector<std::string> lines;  // what the return writes to the log, in order
    bool fault;                  // one error line
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.label; }

class FigureReturn : public HomeSceneTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(FigureReturn, TheReturnEndsOnlyAtTheStepThatNeedsWhatIsMissing) {
    const ReturnCase& c = GetParam();
    run("tap ChracterBtn\nwait 0.4\ndrag queen to Canvas/Sofa/sitpos\nwait 0.3\n");
    GameObject& queen = find("Canvas/Sofa/sitpos/queen");
    PlayerDrag& drag = *queen.getComponent<PlayerDrag>();
    drag.grabChilds.resize(c.holders);
    if (!c.placeForItems) engine->tree().destroy(find("Canvas/resetcandy"));
    if (c.heldBy) engine->tree().find("Mask")->setParent(&find(std::string("Canvas/Sofa/sitpos/queen/") + c.heldBy));
    engine->runFrames(1);
    Log::clearCaptured();
    finger().drag(screenCentre("Canvas/Sofa/sitpos/queen"), screenCentre("Canvas/PlayerPanel/girl") + Vec2{0, 40});
    engine->runFrames(5);
    EXPECT_EQ(queen.parent()->name(), "PlayerPanel");  // the steps before the holders are done
    EXPECT_EQ(engine->project().layerName(queen.layer()), "panel");
    std::vector<std::string> lines;
    for (const auto& l : Log::lines(LogLevel::Info))
        if (l == "ChildOne" || l == "ChildTwo" || l == "Player Returning") lines.push_back(l);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(errors().size(), c.fault ? 1u : 0u) << (errors().empty() ? "" : errors().front());
    if (c.fault && !errors().empty()) {
        EXPECT_NE(errors().front().find(c.placeForItems ? "grabChilds" : "resetcandy"), std::string::npos)
            << errors().front();
    }
    // Holders' colliders go off only when the return got that far.
    bool finished = !c.fault;
    for (const char* h : {"HandL", "HandR"})
        EXPECT_EQ(find(std::string("Canvas/PlayerPanel/queen/") + h).getComponent<BoxCollider2D>()->isEnabled(),
                  !finished)
            << h;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureReturn,
    ::testing::Values(
        ReturnCase{"EmptyHandsWithoutAPlaceForItems", false, 4, nullptr, {"Player Returning"}, false},
        ReturnCase{"AHeldItemWithoutAPlaceForItems", false, 4, "HandR", {}, true},
        ReturnCase{"TwoHoldersGiveBackThenTheThirdIsMissing", true, 2, "HandR", {"ChildTwo"}, true},
        ReturnCase{"EverythingThere", true, 4, "HandR", {"ChildTwo", "Player Returning"}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The horse's seat comes up at its picture's own size and scale 1 the moment
// it is picked up, whatever size its rect had, and goes back to its tray small.
TEST_F(HomeSceneTest, TheSeatTakesItsPicturesOwnSizeWhenPickedUp) {
    GameObject& saddle = find("Canvas/SeatTray/Saddle");
    SpriteSize native = engine->pictures().size(saddle.getComponent<Image>()->sprite);
    ASSERT_GT(native.width, 0);
    saddle.transform().setSizeDelta({native.width * 0.5f, native.height * 0.3f});  // any other size
    engine->runFrames(1);
    Vec2 at = screenCentre("Canvas/SeatTray/Saddle");
    finger().down(at);
    ASSERT_EQ(saddle.parent()->name(), "front");
    EXPECT_NEAR(saddle.transform().size().x, native.width, kEps);
    EXPECT_NEAR(saddle.transform().size().y, native.height, kEps);
    EXPECT_NEAR(saddle.transform().localScale().x, 1, kEps);
    finger().up(at);
    EXPECT_EQ(saddle.parent()->name(), "SeatTray");
    // Scaled to 0.4 as it is let go, and put back into its tray at that size on the screen.
    float unit = find("Canvas").transform().lossyScale().x;
    EXPECT_NEAR(saddle.transform().lossyScale().x / unit, 0.4f, kEps);
    EXPECT_NEAR(saddle.transform().size().x, native.width, kEps);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// ---- the bowl's fruit and the gift ----------------------------------------------------------

constexpr const char* kBowlList = "Canvas/Table/Scroll View/List";

class BowlTest : public HomeSceneTest {
protected:
    bool listScrolls() { return find("Canvas/Table/Scroll View").getComponent<ScrollRect>()->isEnabled(); }
    float pixelsPerUnit() const { return engine->windowHeight() / 1080.0f; }
    /// A press on the bowl's lower half, below the fruit lying in it.
    void tapBowl() {
        Camera cam{engine->windowWidth(), engine->windowHeight()};
        Rect r = cam.screenRect(find("Canvas/Table").transform());
        finger().tap(Vec2{r.x + r.width / 2, r.y + r.height * 0.8f});
    }
    /// Takes the seated queen home to her panel by her head, clear of what her hands hold.
    void queenHome() {
        Vec2 head = screenCentre("Canvas/Sofa/sitpos/queen") - Vec2{0, 60 * pixelsPerUnit()};
        finger().drag(head, screenCentre("Canvas/PlayerPanel/girl") + Vec2{0, 40});
        engine->runFrames(5);
    }
    static void expectAt(const GameObject& o, Vec3 at) {
        Vec3 p = o.transform().worldPosition();
        EXPECT_NEAR(p.x, at.x, kEps) << o.path();
        EXPECT_NEAR(p.y, at.y, kEps) << o.path();
        EXPECT_NEAR(p.z, at.z, kEps) << o.path();
    }
};

// A face eats a fruit from the bowl: it shrinks away on the face, comes back to
// its own spot at full size, and the bowl's list takes presses again a second later.
TEST_F(BowlTest, AFaceEatsAFruitThatComesBackToItsSpotInTheBowl) {
    run("tap ChracterBtn\nwait 0.4\ndrag queen to Canvas/Sofa/sitpos\nwait 0.3\n");
    int eaten = sound("Eating").starts();
    run("drag Apple to Canvas/Sofa/sitpos/queen/Face\nframes 2\n");
    EXPECT_TRUE(exists("Canvas/Sofa/sitpos/queen/Face/Apple"));
    EXPECT_EQ(sound("Eating").starts(), eaten + 1);
    EXPECT_FALSE(listScrolls());
    run("wait 0.8\n");
    const std::string spot = std::string(kBowlList) + "/SpotApple";
    ASSERT_TRUE(exists(spot + "/Apple"));
    GameObject& apple = find(spot + "/Apple");
    EXPECT_NEAR(apple.transform().localScale().x, 1, kEps);
    EXPECT_NEAR(apple.transform().localScale().y, 1, kEps);
    expectAt(apple, find(spot).transform().worldPosition());
    EXPECT_FALSE(listScrolls());
    run("wait 1.1\n");
    EXPECT_TRUE(listScrolls());
    EXPECT_EQ(find("Canvas/Sofa/sitpos/queen/Face").childCount(), 0);  // the face can eat again
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Let go where nothing takes it, a fruit goes back into the bowl's list where
// it was let go; the gift stays in front of everything.
TEST_F(BowlTest, ALetGoFruitGoesBackToTheBowlsListAndTheGiftStaysInFront) {
    run("drag Apple to Canvas/Sofa\nframes 2\ndrag gift to Canvas/Chair\nframes 2\n");
    const std::string spot = std::string(kBowlList) + "/SpotApple";
    ASSERT_TRUE(exists(spot + "/Apple"));
    Vec3 sofa = find("Canvas/Sofa").transform().worldPosition(), apple = find(spot + "/Apple").transform().worldPosition();
    EXPECT_NEAR(apple.x, sofa.x, 0.05f);
    EXPECT_NEAR(apple.y, sofa.y, 0.05f);
    ASSERT_TRUE(exists("Canvas/front/gift"));
    GameObject& front = find("Canvas/front");
    EXPECT_EQ(&front.child(front.childCount() - 1), &find("Canvas/front/gift"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A figure gone home gives what it held back to the place above the bowl; a
// tap on the bowl sends the fruit and the gift back where they were first
// picked up, at full size, and they play on as before.
TEST_F(BowlTest, ATapOnTheBowlTidiesWhatAFigureGaveBack) {
    const std::string spot = std::string(kBowlList) + "/SpotApple";
    Vec3 appleHome = find(spot + "/Apple").transform().worldPosition();
    Vec3 giftHome = find("Canvas/GiftCorner/gift").transform().worldPosition();
    run("tap ChracterBtn\nwait 0.4\ndrag queen to Canvas/Sofa/sitpos\nwait 0.3\n"
        "drag Apple to Canvas/Sofa/sitpos/queen/HandL\nframes 2\ndrag gift to Canvas/Sofa/sitpos/queen/HandR\nframes 2\n");
    ASSERT_TRUE(exists("Canvas/Sofa/sitpos/queen/HandL/Apple"));
    ASSERT_TRUE(exists("Canvas/Sofa/sitpos/queen/HandR/gift"));
    queenHome();
    ASSERT_TRUE(exists("Canvas/resetcandy/Apple"));
    ASSERT_TRUE(exists("Canvas/resetcandy/gift"));
    tapBowl();
    engine->runFrames(2);
    ASSERT_TRUE(exists(spot + "/Apple"));
    ASSERT_TRUE(exists("Canvas/GiftCorner/gift"));
    for (auto [path, home] : {std::pair{spot + "/Apple", appleHome}, std::pair{std::string("Canvas/GiftCorner/gift"), giftHome}}) {
        GameObject& item = find(path);
        expectAt(item, {home.x, home.y, 0});
        EXPECT_NEAR(item.transform().localScale().x, 1, kEps) << path;
        EXPECT_EQ(item.getComponent<BoxCollider2D>(), nullptr) << path;
    }
    // Played on: picked up and let go again, it has its collider back.
    run("drag Apple to Canvas/Sofa\nframes 2\n");
    ASSERT_TRUE(exists(spot + "/Apple"));
    ASSERT_NE(find(spot + "/Apple").getComponent<BoxCollider2D>(), nullptr);
    EXPECT_TRUE(find(spot + "/Apple").getComponent<BoxCollider2D>()->isEnabled());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The figures' button stays free to press: a picture put down on it glides off.
TEST_F(HomeSceneTest, APicturePutDownOnTheFiguresButtonMovesOffIt) {
    run("drag Apple to ChracterBtn\nwait 0.5\n");
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    Rect button = cam.screenRect(find("Canvas/ChracterBtn").transform());
    Rect apple = cam.screenRect(engine->tree().find("Apple")->transform());
    bool overlaps = apple.x < button.x + button.width && button.x < apple.x + apple.width &&
                    apple.y < button.y + button.height && button.y < apple.y + apple.height;
    EXPECT_FALSE(overlaps) << apple.x << "," << apple.y;
    run("tap Canvas/ChracterBtn\nwait 0.4\n");
    EXPECT_TRUE(find("Canvas/PlayerPanel").activeSelf());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Home from the settings panel loads the house afresh, with every figure back
// in its panel: a loop left playing (the swing's, the cart's ride) would go on
// with nothing at it, so it stops as it does at every other way out of a scene.
TEST_F(HomeSceneTest, HomeFromTheSettingsPanelLeavesNoLoopPlayingWithNobodyAtIt) {
    run("tap ChracterBtn\nwait 0.4\ndrag king to Canvas/rope/swing\nwait 0.2\ntap Canvas/Cart/Door\nwait 0.4\n"
        "drag boy to Canvas/Cart/sitpos\nwait 0.2\ntap Canvas/Cart/Door\nwait 0.5\n");
    ASSERT_TRUE(sound("Swing").isPlaying());
    ASSERT_TRUE(sound("CartMove").isPlaying());
    run("tap Canvas/Shell/SettingsButton\nwait 0.5\ntap Canvas/Shell/Panel/Home\nwait 0.5\n");
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_2");
    EXPECT_TRUE(exists("Canvas/PlayerPanel/king")) << "the house was loaded afresh";
    EXPECT_EQ(find("Canvas/rope").getComponent<Animator>()->currentState(), "idel");
    EXPECT_FALSE(sound("Swing").isPlaying());
    EXPECT_FALSE(sound("CartMove").isPlaying());
    EXPECT_TRUE(sound("Music").isPlaying());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(HomeSceneTest, LeavingWhileAFigureIsCarriedOrItsFrontshiftIsPendingIsQuiet) {
    run("tap ChracterBtn\nwait 0.4\ndrag queen to Canvas/Yard\n");  // leaves the background's edge:
                                                                    // frontshift pending
    finger().down(screenCentre("Canvas/front/queen"));
    engine->scenes().loadScene(0);
    engine->runFrames(30);
    finger().up({10, 10});
    engine->runFrames(4);
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The figures' panel closed while a figure is held: with one finger the second
// press is ignored and the panel stays; with two fingers it closes under the
// held figure, which is put down in the room, in reach, without an error line.
TEST_F(HomeSceneTest, ThePanelClosedWhileAFigureIsHeldLeavesTheFigureInReach) {
    for (bool twoFingers : {false, true}) {
        SCOPED_TRACE(twoFingers ? "two fingers" : "one finger");
        engine.reset();  // one engine at a time
        SetUp();
        engine->device().setMultiTouch(twoFingers);
        run("tap ChracterBtn\nwait 0.4\n");
        ASSERT_TRUE(find("Canvas/PlayerPanel").activeInHierarchy());
        Vec2 a = screenCentre("Canvas/PlayerPanel/queen"), b = screenCentre("Canvas/Sofa");
        Finger holding = finger(1);
        holding.down(a);
        holding.move(a + (b - a) * 0.5f);
        finger(2).tap("Canvas/ChracterBtn");
        EXPECT_EQ(find("Canvas/PlayerPanel").activeSelf(), !twoFingers);
        holding.move(b);
        holding.up(b);
        engine->runFrames(29);
        GameObject* queen = engine->tree().find("queen");
        ASSERT_NE(queen, nullptr) << "the held figure went out of reach";
        Camera cam{engine->windowWidth(), engine->windowHeight()};
        Rect r = cam.screenRect(queen->transform());
        float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        EXPECT_TRUE(cx >= 0 && cx <= engine->windowWidth() && cy >= 0 && cy <= engine->windowHeight())
            << cx << " " << cy;
        EXPECT_TRUE(errors().empty()) << errors().front();
    }
}

}  // namespace
}  // namespace pr::test
