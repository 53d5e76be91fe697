// The UI components: the canvas following the window, buttons, scroll views,
// row layout and native picture sizes.
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/input/PointerRouter.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"
#include "support/UiScene.h"

namespace pr::test {
namespace {

// Builds small scenes from JSON, drives them through window sizes, finger moves and direct calls,
// and checks where the UI components put things. The parameterised tests and the scroll tests
// share one base fixture, which empties the probe's event list and measures objects in window
// pixels. Canvas positions are in units from the centre with y up, while the finger and the screen
// rectangles use window pixels with y down, so px() and the canvas scale stand between the two.
// After a window resize or a fresh layout the tests run a frame before reading the result.
constexpr float kEps = 1e-3f;

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The event list is static and so outlives a single test; without this, events from an
        // earlier test in the same process would show up in the next one's comparison.
        Probe::events.clear();
    }
    // The camera is built anew from the present window size on every call, so a rectangle read
    // after setWindowSize() is in the new window's pixels.
    Rect screenRect(const std::string& path) {
        return Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(find(path).transform());
    }
};

// ---- Canvas

struct WindowCase {
    int width, height;
};

class CanvasTest : public UiTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(CanvasTest, FillsTheWindowWithTheReferenceScreenInsideAndChildrenFollowTheCorners) {
    json corner =
        obj("Corner",
            {{"rect",
              {{"anchorMin", {1, 1}}, {"anchorMax", {1, 1}}, {"pivot", {1, 1}}, {"sizeDelta", {100, 50}}}}});
    // Loose stands beside the canvas rather than under it, which gives the lookup at the end an
    // object with no canvas among its parents.
    start({scene("s", json::array({canvas({corner}), obj("Loose")}))});
    // Sized at its creation step, before any frame.
    EXPECT_NEAR(find("Canvas").transform().size().x, 1920, kEps);

    auto [w, h] = GetParam();
    engine->setWindowSize(w, h);
    frames(1);
    Canvas* c = find("Canvas").getComponent<Canvas>();
    // Expanding: the 1920 x 1080 reference fits whole, the canvas grows along the longer side.
    float s = std::min(w / 1920.0f, h / 1080.0f);
    // The smaller ratio wins. At 1024 x 768 the ratios are 0.533 and 0.711, so the scale is 0.533
    // and the canvas is 1920 x 1440; at 2560 x 1080 they are 1.333 and 1, so it is 2560 x 1080.
    EXPECT_NEAR(c->scaleFactor(), s, kEps);
    Vec2 size = find("Canvas").transform().size();
    EXPECT_NEAR(size.x, w / s, kEps);
    EXPECT_NEAR(size.y, h / s, kEps);
    EXPECT_GE(size.x, 1920 - kEps);
    EXPECT_GE(size.y, 1080 - kEps);
    // The rectangle is the canvas size times the scale, so it must give back the exact window
    // whatever the shape: no bars at the sides and nothing cut off.
    Rect whole = screenRect("Canvas");
    EXPECT_NEAR(whole.x, 0, 0.01);
    EXPECT_NEAR(whole.y, 0, 0.01);
    EXPECT_NEAR(whole.width, w, 0.01);
    EXPECT_NEAR(whole.height, h, 0.01);
    // Anchor and pivot are both the top right corner, so the child's right edge must lie on the
    // window's right edge and its top at pixel row 0. Its size shrinks with the scale: at 720 x
    // 720 the scale is 0.375 and 100 x 50 units become 37.5 x 18.75 pixels.
    Rect r = screenRect("Canvas/Corner");
    EXPECT_NEAR(r.x + r.width, w, 0.01);
    EXPECT_NEAR(r.y, 0, 0.01);
    EXPECT_NEAR(r.width, 100 * s, 0.01);
    EXPECT_NEAR(r.height, 50 * s, 0.01);

    EXPECT_EQ(Canvas::rootCanvasOf(find("Canvas/Corner")), c);
    EXPECT_EQ(Canvas::rootCanvasOf(find("Loose")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasTest, ::testing::Values(WindowCase{1280, 720}, WindowCase{1024, 768}, WindowCase{720, 720}, WindowCase{2560, 1080}),
                         [](const auto& info) {
                             // The size becomes part of the test's name, as in 1280x720.
                             // GoogleTest takes only letters, digits and underscores there, and no
                             // two cases may share a name.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// ---- Button

struct ClickCase {
    // Used as the test name's suffix, so it must be unique and free of spaces and punctuation.
    const char* label;
    bool interactable;
    // Must not be empty, since the test reads its first and last points without checking.
    std::vector<Vec2> path;  // canvas points: press at the first, release at the last
    bool clicks;
};

class ButtonTest : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonTest, ClicksWhenReleasedOverItselfAndInteractable) {
    const ClickCase& c = GetParam();
    // Two calls on the same target, so that the test can check both their order and that the
    // argument 5 reaches the method.
    json calls = {{{"target", "Canvas/Target"}, {"component", "Probe"}, {"method", "Ping"}},
                  {{"target", "Canvas/Target"}, {"component", "Probe"}, {"method", "Count"}, {"arg", 5}}};
    json button = {{"type", "Button"}, {"interactable", c.interactable}, {"onClick", calls}};
    start({scene("s", json::array({canvas({
                          obj("Target", {{"components", {{{"type", "Probe"}, {"label", "t"}}}}}),
                          obj("Btn", {{"rect", rectAt(0, 0, 200, 100)}, {"components", {image(), button}}}),
                          obj("Other", {{"rect", rectAt(400, 0, 100, 100)}, {"components", {image()}}}),
                      })}))});
    // Drops whatever the probe recorded while the scene started; the comparison below is with the
    // whole list and must see the click's calls alone.
    Probe::events.clear();
    auto& btn = *find("Canvas/Btn").getComponent<Button>();
    finger().down(px(c.path.front().x, c.path.front().y));
    bool pressedOnButton = engine->pointer().receiver() == &find("Canvas/Btn");
    // Landing on the button is not enough to press it. In "notInteractable" the finger goes down
    // right over it and it must stay unpressed, and in "pressedElsewhere" another object takes the
    // press.
    EXPECT_EQ(btn.isPressed(), pressedOnButton && c.interactable);
    EXPECT_FLOAT_EQ(btn.drawScale(), btn.isPressed() ? Button::pressedScale : 1.0f);
    // Visits only the points between press and release. A path of two points makes no move here,
    // so the release itself carries the finger to the last point; "slidOffAndBackOn" moves once,
    // to (400, 0).
    for (size_t i = 1; i + 1 < c.path.size(); ++i) finger().move(px(c.path[i].x, c.path[i].y));
    finger().up(px(c.path.back().x, c.path.back().y));

    EXPECT_FALSE(btn.isPressed());
    auto& target = *find("Canvas/Target").getComponent<Probe>();
    if (c.clicks) {
        EXPECT_EQ(Probe::events, (std::vector<std::string>{"Ping:t", "Count:t"}));
        EXPECT_EQ(target.value, 5);
    } else {
        EXPECT_TRUE(Probe::events.empty());
        EXPECT_EQ(target.value, 0);
    }
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Presses, ButtonTest,
                         ::testing::Values(ClickCase{"releasedOverItself", true, {{0, 0}, {60, 30}}, true},
                                           ClickCase{
                                               "slidOffAndBackOn", true, {{0, 0}, {400, 0}, {-50, 0}}, true},
                                           ClickCase{"releasedOverAnother", true, {{0, 0}, {400, 0}}, false},
                                           ClickCase{"releasedOverNothing", true, {{0, 0}, {0, 300}}, false},
                                           ClickCase{"notInteractable", false, {{0, 0}, {0, 0}}, false},
                                           ClickCase{"pressedElsewhere", true, {{400, 0}, {0, 0}}, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- ScrollRect

/// A 400 x 200 view on a 1000 x 200 row whose left edge starts at the view's
/// left edge, and a 200 x 400 view on a 200 x 1000 column hanging from its top.
json scrollViews() {
    // Anchor and pivot are both the middle of the left edge, so the anchored x is 0 when the left
    // edges meet and 400 - 1000 = -600 when the right edges do.
    json row = obj("Row", {{"rect",
                            {{"anchorMin", {0, 0.5}},
                             {"anchorMax", {0, 0.5}},
                             {"pivot", {0, 0.5}},
                             {"sizeDelta", {1000, 200}}}},
                           {"components", {image()}}});
    // Hangs from the top edge by its own top, so the anchored y is 0 at the start and grows as the
    // column moves up, to 1000 - 400 = 600 when the bottoms meet.
    json column = obj("Column", {{"rect",
                                  {{"anchorMin", {0.5, 1}},
                                   {"anchorMax", {0.5, 1}},
                                   {"pivot", {0.5, 1}},
                                   {"sizeDelta", {200, 1000}}}},
                                 {"components", {image()}}});
    json across = {
        {"type", "ScrollRect"}, {"content", "Canvas/Across/Row"}, {"horizontal", true}, {"vertical", false}};
    json down = {
        {"type", "ScrollRect"}, {"content", "Canvas/Down/Column"}, {"horizontal", false}, {"vertical", true}};
    return canvas(
        {obj("Across",
             {{"rect", rectAt(0, 0, 400, 200)}, {"components", {image(), across}}, {"children", {row}}}),
         obj("Down",
             {{"rect", rectAt(600, 0, 200, 400)}, {"components", {image(), down}}, {"children", {column}}})});
}

struct ScrollStep {
    Vec2 move;        // window pixels, y down
    // Absolute, not the change made by this step.
    float expectedX;  // the row's anchored x after the move
};

class ScrollTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        start({scene("s", json::array({scrollViews()}))});
    }
    /// Presses at `at`, moves by each step in turn and checks the content after each.
    void dragRow(Vec2 at, const std::vector<ScrollStep>& steps) {
        finger().down(at);
        for (const ScrollStep& s : steps) {
            // Steps add up, because the finger takes absolute window positions while a step gives
            // only the difference from the last one.
            at += s.move;
            finger().move(at);
            EXPECT_NEAR(row().anchoredPosition().x, s.expectedX, kEps) << "after moving by " << s.move.x;
            // Some steps also move the finger up or down; the row scrolls horizontally only, so
            // its y must not change.
            EXPECT_NEAR(row().anchoredPosition().y, 0, kEps);
        }
        finger().up(at);
    }
    RectTransform& row() { return find("Canvas/Across/Row").transform(); }
};

// Travel beyond an edge is not saved up. By the last step the finger is 250 pixels right of where
// it pressed, and moving back 120 shifts the row to -120 at once, because each move counts from
// where the row stands and not from the press. The drag also goes on after the finger has left the
// view.
TEST_F(ScrollTest, DraggingMovesContentAlongItsAxisUntilAnEdgeMeetsTheView) {
    // The row may travel 600 units to the left of where it starts, none to the right.
    dragRow(px(0, 0),
            {{{-300, 40}, -300}, {{-500, 0}, -600}, {{1000, 0}, 0}, {{50, -30}, 0}, {{-120, 0}, -120}});
}

TEST_F(ScrollTest, SwitchedOffItTakesNoDrag) {
    auto& scroll = *find("Canvas/Across").getComponent<ScrollRect>();
    scroll.setEnabled(false);
    dragRow(px(0, 0), {{{-300, 0}, 0}});
    // The same drag now works, which shows that the component's switch held the row still and not
    // the way the finger moved.
    scroll.setEnabled(true);
    dragRow(px(0, 0), {{{-300, 0}, -300}});
}

TEST_F(ScrollTest, PixelsBecomeCanvasUnitsAtTheWindowScale) {
    engine->setWindowSize(960, 540);  // two canvas units a pixel
    frames(1);
    RectTransform& column = find("Canvas/Down/Column").transform();
    // Measured after the resize and its frame, since the view's centre lies at another pixel in
    // the smaller window.
    Vec2 at = screenCentre("Canvas/Down");
    finger().down(at);
    finger().move(at + Vec2{0, -100});  // the finger goes up the screen
    EXPECT_NEAR(column.anchoredPosition().y, 200, kEps);
    // The position counts from the press point, so this is 400 pixels further, or 800 units: 200 +
    // 800 = 1000, held at 600.
    finger().move(at + Vec2{0, -500});  // only 600 units of column lie below the view
    EXPECT_NEAR(column.anchoredPosition().y, 600, kEps);
    finger().up(at);
    EXPECT_NEAR(column.anchoredPosition().x, 0, kEps);
}

TEST_F(ScrollTest, ContentSmallerThanTheViewStaysPut) {
    // At 300 units the row is narrower than the 400 unit view, so there is nothing hidden to
    // scroll to and neither direction may move it.
    find("Canvas/Across/Row").transform().setSizeDelta({300, 200});
    dragRow(px(0, 0), {{{-100, 0}, 0}, {{200, 0}, 0}});
}

// ---- HorizontalLayoutGroup

struct RowCase {
    const char* label;
    // Passed on as childAlignment; the cases use 0 for upper left, 4 for the middle and 8 for
    // lower right.
    int alignment;
    float lefts[3];    // left edges of A, B, C in the group's space
    float bottoms[3];  // bottom edges
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LayoutTest, PlacesActiveChildrenInARowWithPaddingSpacingAndAlignment) {
    const RowCase& c = GetParam();
    json group = {{"type", "HorizontalLayoutGroup"},
                  {"padding", {{"left", 10}, {"right", 20}, {"top", 5}, {"bottom", 15}}},
                  {"spacing", 30},
                  {"childAlignment", c.alignment}};
    // Children of mixed pivots and anchors: each keeps its size. B stretches
    // with the group (1000 x 200) to 200 x 80.
    json kids = {
        obj("A", {{"rect", {{"pivot", {0, 0}}, {"sizeDelta", {100, 50}}}}}),
        obj("B", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-800, -120}}}}}),
        obj("Hidden",
            {{"active", false}, {"rect", {{"anchoredPosition", {7, 7}}, {"sizeDelta", {500, 10}}}}}),
        obj("C", {{"rect", {{"pivot", {1, 1}}, {"sizeDelta", {150, 60}}}}})};
    start({scene(
        "s",
        json::array({canvas({obj(
            "Row", {{"rect", rectAt(0, 0, 1000, 200)}, {"components", {group}}, {"children", kids}})})}))});
    frames(1);
    const char* names[] = {"A", "B", "C"};
    Vec2 sizes[] = {{100, 50}, {200, 80}, {150, 60}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        RectTransform& t = find(std::string("Canvas/Row/") + names[i]).transform();
        Rect r = t.rect();
        Vec2 at = t.localPosition();
        // rect() is measured from the pivot and localPosition() is where the pivot stands, so
        // their sum is the edge whatever the pivot. C has its pivot at the top right: its r.x is
        // -150, so a left edge of -130 means a local x of 20.
        EXPECT_NEAR(at.x + r.x, c.lefts[i], kEps);
        EXPECT_NEAR(at.y + r.y, c.bottoms[i], kEps);
        EXPECT_NEAR(r.width, sizes[i].x, kEps);
        EXPECT_NEAR(r.height, sizes[i].y, kEps);
    }
    // An inactive child is neither moved nor given room: the expected left edges leave no gap for
    // its 500 units.
    EXPECT_EQ(find("Canvas/Row/Hidden").transform().anchoredPosition(), (Vec2{7, 7}));

    // Switched off, the group leaves its children where they are put.
    find("Canvas/Row").getComponent<HorizontalLayoutGroup>()->setEnabled(false);
    find("Canvas/Row/A").transform().setAnchoredPosition({1, 2});
    frames(1);
    EXPECT_EQ(find("Canvas/Row/A").transform().anchoredPosition(), (Vec2{1, 2}));
}

// Free space: 970 x 180 from (-490, -85); the row is 100 + 200 + 150 + 2 x 30 = 510 wide.
INSTANTIATE_TEST_SUITE_P(Alignments, LayoutTest,
                         ::testing::Values(RowCase{"upperLeft", 0, {-490, -360, -130}, {45, 15, 35}},
                                           RowCase{"middleCenter", 4, {-260, -130, 100}, {-20, -35, -25}},
                                           RowCase{"lowerRight", 8, {-30, 100, 330}, {-85, -85, -85}}),
                         [](const auto& info) { return std::string(info.param.label); });

// With rows the children stand on lines like things on a shelf's boards: each
// on the board below its centre, where it was put along it, pushed aside as
// little as keeps the padding and the spacing. A child put into the group later
// below every board belongs on the lowest; that one is full, so it goes on the
// nearest with room.
TEST_F(UiTest, ALayoutWithRowsStandsEachChildOnTheBoardItWasPutOn) {
    // The rows are distances down from the group's top edge, which is 150 above its centre: 150 -
    // 100 = 50 and 150 - 250 = -100.
    json group = {{"type", "HorizontalLayoutGroup"},
                  {"padding", {{"left", 10}, {"right", 10}}},
                  {"spacing", 20},
                  {"rows", {100, 250}}};
    auto kid = [](const char* name, Vec2 at, float w, float h) {
        return obj(name, {{"rect", {{"anchoredPosition", {at.x, at.y}}, {"sizeDelta", {w, h}}}}});
    };
    json kids = {kid("A", {-100, 100}, 100, 80), kid("B", {-80, 120}, 100, 60), kid("C", {0, -20}, 150, 50),
                 kid("D", {180, 0}, 100, 40)};
    start({scene("s", json::array({canvas({obj("Shelf", {{"rect", rectAt(0, 0, 400, 300)}, {"components", {group}},
                                                        {"children", kids}}),
                                           kid("E", {0, -300}, 120, 30)})}))});
    frames(1);
    struct Place {
        const char* name;
        float left, bottom;
    };
    // Free width from -190 to 190; the lines at 50 and -100.
    const Place before[] = {{"A", -150, 50}, {"B", -30, 50}, {"C", -80, -100}, {"D", 90, -100}};
    auto expectAt = [&](const Place& p) {
        SCOPED_TRACE(p.name);
        RectTransform& t = find(std::string("Canvas/Shelf/") + p.name).transform();
        Vec2 at = t.localPosition();
        EXPECT_NEAR(at.x + t.rect().x, p.left, kEps);
        EXPECT_NEAR(at.y + t.rect().y, p.bottom, kEps);
    };
    for (const Place& p : before) expectAt(p);
    frames(2);  // laid out, it stays
    for (const Place& p : before) expectAt(p);
    find("Canvas/E").setParent(&find("Canvas/Shelf"));
    frames(1);
    // The lowest board would need 150 + 100 + 120 + 2 x 20 = 410 of its 380 units, so E goes on
    // the upper one, which needs 360. Its centre at 0 falls between A's at -100 and B's at 20. B
    // is pushed to the right limit, 90 to 190, E ends 20 before it and A 20 before E.
    const Place after[] = {{"A", -170, 50}, {"E", -50, 50}, {"B", 90, 50}, {"C", -80, -100}, {"D", 90, -100}};
    for (const Place& p : after) expectAt(p);
}

// ---- Image

TEST_F(UiTest, SetNativeSizeTakesThePicturesPixelSize) {
    assets.write(
        "pictures/card.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80"><rect width="120" height="80" fill="#f80"/></svg>)");
    // With stretching anchors the size delta is only a difference from the parent's size, so the
    // test checks the resulting size, which must be the picture's own 120 x 80.
    json stretched = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-10, -10}}};
    start(
        {scene("s", json::array({canvas({
                        obj("Card", {{"rect", stretched},
                                     {"components", {{{"type", "Image"}, {"sprite", "pictures/card.svg"}}}}}),
                        obj("Lost", {{"rect", rectAt(0, 0, 40, 30)},
                                     {"components", {{{"type", "Image"}, {"sprite", "pictures/none.svg"}}}}}),
                    })}))});
    find("Canvas/Card").getComponent<Image>()->SetNativeSize();
    Vec2 size = find("Canvas/Card").transform().size();
    EXPECT_NEAR(size.x, 120, kEps);
    EXPECT_NEAR(size.y, 80, kEps);

    // A picture that cannot be found has no size to take, so the rectangle keeps its 40 x 30. The
    // whole test must end with exactly one error.
    find("Canvas/Lost").getComponent<Image>()->SetNativeSize();
    EXPECT_EQ(find("Canvas/Lost").transform().sizeDelta(), (Vec2{40, 30}));
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
}  // namespace pr::test
