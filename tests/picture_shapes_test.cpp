// Pictures are taken by their shape: a press on a picture's see-through parts
// goes to what lies under it, one a finger's margin from what is drawn still
// takes the picture, and buttons and pictures without a mask keep their rects.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/PointerRouter.h"
#include "platform/pictures/PictureCache.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycast.h"
#include "support/EngineFixture.h"
#include "support/PointerLog.h"
#include "support/UiScene.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

using Events = std::vector<std::string>;

// An 80 x 80 picture whose mask is one column of 8 x 8 cells, opaque from 32
// to 40 units across (drawn at the centre of a rect at (0, 0): -8 to 0 canvas
// units), and a picture the build found opaque to its edges (no mask).
const char* const kList = R"({"scales": [1], "pictures": {
  "pictures/bar.svg": {"size": [80, 80], "files": [["textures/1x/bar.webp"]], "mask": [10, 10, "415========="]},
  "pictures/solid.svg": {"size": [80, 80], "files": [["textures/1x/solid.webp"]]}}})";

json log(const std::string& label) {
    return {{"type", "PointerLog"}, {"label", label}};
}

struct ShapeCase {
    const char* label;
    const char* sprite;
    json rect;  // of the picture, over a plain picture "under" filling the window
    Vec2 at;    // canvas units
    const char* takes;
    bool button = false;  // the picture is a button's
    bool keepAspect = false;
};

class ShapeTest : public EngineTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, APressTakesThePictureWithinAFingersMarginOfWhatIsDrawn) {
    const ShapeCase& c = GetParam();
    assets.write("textures/pictures.json", kList);
    json picture = {{"type", "Image"}, {"sprite", c.sprite}, {"preserveAspect", c.keepAspect}};
    json components = {picture, log("picture")};
    if (c.button) components.push_back({{"type", "Button"}});
    json under = obj("Under", {{"rect", rectAt(0, 0, 1920, 1080)}, {"components", {image(), log("under")}}});
    json shown = obj("Picture", {{"rect", c.rect}, {"components", components}});
    PointerLog::events.clear();
    start({scene("s", json::array({canvas({under, shown})}))});
    finger().tap(px(c.at.x, c.at.y));
    std::string label = c.takes;
    EXPECT_EQ(PointerLog::events, (Events{"down:" + label, "up:" + label}));
}

// The margin is 24 canvas units whatever the picture's scale and turn, and a
// cell of the mask counts as drawn all over (8 units of the picture).
INSTANTIATE_TEST_SUITE_P(
    Margins, ShapeTest,
    ::testing::Values(
        ShapeCase{"onTheBar", "pictures/bar.svg", rectAt(0, 0, 80, 80), {-4, 30}, "picture"},
        ShapeCase{"nearItsRight", "pictures/bar.svg", rectAt(0, 0, 80, 80), {20, 0}, "picture"},
        ShapeCase{"pastItsRight", "pictures/bar.svg", rectAt(0, 0, 80, 80), {30, 0}, "under"},
        ShapeCase{"nearItsLeft", "pictures/bar.svg", rectAt(0, 0, 80, 80), {-30, 0}, "picture"},
        ShapeCase{"pastItsLeft", "pictures/bar.svg", rectAt(0, 0, 80, 80), {-36, 0}, "under"},
        // Twice the size: the bar spans -16 to 0, the margin stays 24.
        ShapeCase{"doubledNear", "pictures/bar.svg", rectAt(0, 0, 80, 80, 0, 2), {20, 0}, "picture"},
        ShapeCase{"doubledPast", "pictures/bar.svg", rectAt(0, 0, 80, 80, 0, 2), {30, 0}, "under"},
        ShapeCase{"doubledCorner", "pictures/bar.svg", rectAt(0, 0, 80, 80, 0, 2), {70, 70}, "under"},
        // Half the size: -4 to 0, and the whole 40-unit rect within the margin.
        ShapeCase{"halvedNear", "pictures/bar.svg", rectAt(0, 0, 80, 80, 0, 0.5f), {18, 0}, "picture"},
        // Turned a quarter: the bar lies across, from -8 to 0 up.
        ShapeCase{"turnedNear", "pictures/bar.svg", rectAt(0, 0, 80, 80, 90), {30, 20}, "picture"},
        ShapeCase{"turnedPast", "pictures/bar.svg", rectAt(0, 0, 80, 80, 90), {0, 30}, "under"},
        // Kept to its aspect in a wide rect: drawn 80 wide in the middle, the bar at -8 to 0.
        ShapeCase{"keptAspect", "pictures/bar.svg", rectAt(0, 0, 160, 80), {-34, 0}, "under", false, true},
        ShapeCase{"stretched", "pictures/bar.svg", rectAt(0, 0, 160, 80), {-34, 0}, "picture"},
        // No mask, a plain colour, a button: the rect.
        ShapeCase{"noMask", "pictures/solid.svg", rectAt(0, 0, 80, 80), {36, 36}, "picture"},
        ShapeCase{"plainColour", "", rectAt(0, 0, 80, 80), {36, 36}, "picture"},
        ShapeCase{"button", "pictures/bar.svg", rectAt(0, 0, 80, 80), {36, 36}, "picture", true}),
    [](const auto& info) { return std::string(info.param.label); });

// A list the build did not write (damaged, or of another version): a mask
// that does not read leaves its picture its rect, and nothing else breaks.
class DamagedMaskTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedMaskTest, LeavesThePictureItsRect) {
    assets.write("textures/pictures.json",
                 std::string(R"({"scales": [1], "pictures": {"pictures/bar.svg": )"
                             R"({"size": [80, 80], "files": [["textures/1x/bar.webp"]], "mask": )") +
                     GetParam() + "}}}");
    json shown = obj("Picture",
                     {{"rect", rectAt(0, 0, 80, 80)},
                      {"components", {{{"type", "Image"}, {"sprite", "pictures/bar.svg"}}, log("picture")}}});
    PointerLog::events.clear();
    start({scene("s", json::array({canvas({shown})}))});
    finger().tap(px(36, 36));
    EXPECT_EQ(PointerLog::events, (Events{"down:picture", "up:picture"}));
}

INSTANTIATE_TEST_SUITE_P(Masks, DamagedMaskTest,
                         ::testing::Values(R"([10, 10, "415========"])",    // a row short
                                           R"([10, 10, "415=========="])",  // a row over
                                           R"([10, 10, "416========="])",   // a run past its row
                                           R"([10, 10, "=415========"])",   // a copy of no row
                                           R"([10, 10, "41=5========="])",  // a copy inside a row
                                           R"([10, 10, "4!5========="])",   // not a digit
                                           R"([20, 20, "ak5========="])",   // another grid
                                           R"([10, 10, 415])", R"("415")", R"([-1, 10, "415"])"));

// The home and yard as a child meets them.
class HomeShapesTest : public RealSceneTest {
protected:
    void SetUp() override { open("Level_2"); }
    /// The window pixel at fractions (u across, v down) of an object's rect from its top left.
    Vec2 at(const std::string& path, float u, float v) const {
        const RectTransform& t = find(path).transform();
        Rect r = t.rect();
        Vec2 local{r.x + u * r.width, r.y + (1 - v) * r.height};
        return Camera{engine->windowWidth(), engine->windowHeight()}.worldToScreen(
            t.localToWorld().apply(local));
    }
    /// What a press there takes (null for nothing), the press ended.
    const GameObject* takes(Vec2 p) {
        finger().down(p);
        const GameObject* r = engine->pointer().receiver();
        finger().up(p);
        engine->runFrames(2);
        return r;
    }
};

// A figure let go over the hut, where the little horse went in: a press on the
// horse where only the figure's empty corner covers it takes the horse.
TEST_F(HomeShapesTest, AFigureOverTheHutLeavesTheLittleHorseInsideToTheFinger) {
    Rect horseRect = Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(
        find("Canvas/Yard/Horse").transform());
    Vec2 grip{0, horseRect.height * 0.35f};  // low on its body, where the seat never is
    finger().drag(screenCentre("Canvas/Yard/Horse") + grip, screenCentre("Canvas/Yard/Hut") + grip);
    engine->runFrames(9);
    ASSERT_EQ(logged("Into the Hut"), 1);
    GameObject& horse = find("Canvas/Yard/Horse");
    const Vec2 little = screenCentre("Canvas/Yard/Horse");
    run("tap ChracterBtn\nwait 0.4\n");
    // Held, the queen grows to her size in the room; she is let go with the
    // empty corner above her right hand on the little horse.
    Vec2 from = screenCentre("Canvas/PlayerPanel/queen");
    finger().down(from);
    finger().move(from + Vec2{-20, 0});
    GameObject& queen = *engine->pointer().receiver();
    Vec2 corner = at(queen.path(), 0.92f, 0.06f), held = from + Vec2{-20, 0};
    Vec2 to = little + (held - corner);
    finger().moveAlong(held, to);
    finger().up(to);
    engine->runFrames(10);
    ASSERT_TRUE(
        rectContainsScreenPoint(queen.transform(), little, engine->windowWidth(), engine->windowHeight()))
        << "the queen does not cover the little horse";
    EXPECT_EQ(takes(little), &horse);
    EXPECT_EQ(takes(screenCentre(queen.path())), &queen);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

struct PressCase {
    const char* label;
    const char* picture;
    Vec2 part;   // fractions across and down its rect
    bool drawn;  // the picture is drawn there (give or take the margin)
};

class HomePressTest : public HomeShapesTest, public ::testing::WithParamInterface<PressCase> {};

// What lies under a see-through part is whatever a press takes with the
// picture out of the way: nothing, the horse under the seat's corner...
TEST_P(HomePressTest, APressOnAPicturesSeeThroughPartTakesWhatIsUnderIt) {
    const PressCase& c = GetParam();
    GameObject& picture = find(c.picture);
    const Vec2 p = at(c.picture, c.part.x, c.part.y);
    Image& image = *picture.getComponent<Image>();
    const PictureMask* mask = engine->pictures().mask(image.sprite);
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->anyIn(c.part.x, c.part.y, c.part.x, c.part.y), c.drawn)
        << "the picture changed: aim elsewhere";
    image.raycastTarget = false;
    const GameObject* under = pointerReceiverAt(engine->tree(), engine->viewport(), p);
    image.raycastTarget = true;
    ASSERT_NE(under, &picture);
    const GameObject* taken = takes(p);
    EXPECT_EQ(taken, c.drawn ? &picture : under) << (taken ? taken->path() : "nothing");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Yard, HomePressTest,
    ::testing::Values(
        // The sky above the horse's back and the grass under its belly, inside its rect.
        PressCase{"horseSky", "Canvas/Yard/Horse", {0.85f, 0.12f}, false},
        PressCase{"horseBelly", "Canvas/Yard/Horse", {0.75f, 0.9f}, false},
        PressCase{"horseBody", "Canvas/Yard/Horse", {0.5f, 0.5f}, true},
        PressCase{"horseLeg", "Canvas/Yard/Horse", {0.45f, 0.88f}, true},
        // The seat's corners in its tray, one of them over the horse's rect.
        PressCase{"seatLeftCorner", "Canvas/SeatTray/Saddle", {0.005f, 0.005f}, false},
        PressCase{"seatRightCorner", "Canvas/SeatTray/Saddle", {0.94f, 0.92f}, false},
        PressCase{"seatMiddle", "Canvas/SeatTray/Saddle", {0.5f, 0.45f}, true}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace pr::test
