// The kitchen (the scene at build index 4) as it ships: the play-through
// script of docs/, the fridge, cabinet and oven taking things, the figures at
// the table holding and eating food, the food shelf, the gift, the pantry
// basket and the sound buttons, all through real pointer drags.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ScrollRect.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

constexpr float kEps = 1e-3f;
constexpr const char* kGirl = "Canvas/girlChair/sitpos/girl";
constexpr const char* kGrandpa = "Canvas/grandpaChair/sitpos/grandpa";

class KitchenSceneTest : public RealSceneTest {
protected:
    void SetUp() override { open("Level_4", {.width = 1920, .height = 1080}); }

    /// The parent's path of the first active object of that name.
    std::string parentOf(const std::string& name) const {
        GameObject* o = engine->tree().find(name);
        if (!o) return "(none)";
        return o->parent() ? o->parent()->path() : "(root)";
    }
    ScrollRect& shelf() const { return *find("Canvas/Scroll View").getComponent<ScrollRect>(); }
    Rect screenBox(const GameObject& o) const {
        return Camera{engine->windowWidth(), engine->windowHeight()}.screenRect(o.transform());
    }
    bool inWindow(const GameObject& o) const {
        Rect r = screenBox(o);
        return r.x >= -1 && r.y >= -1 && r.x + r.width <= engine->windowWidth() + 1 &&
               r.y + r.height <= engine->windowHeight() + 1;
    }
    void expectAt(const GameObject& o, const GameObject& where) const {
        Vec3 a = o.transform().worldPosition(), b = where.transform().worldPosition();
        EXPECT_NEAR(a.x, b.x, kEps) << o.path();
        EXPECT_NEAR(a.y, b.y, kEps) << o.path();
    }
    /// What a press at that window point would pick up.
    GameObject* pressedAt(Vec2 p) {
        finger().down(p);
        GameObject* got = engine->pointer().receiver();
        finger().up(p);
        return got;
    }
    /// Drags the food shelf sideways by a press on its bottom band, below the food.
    void dragShelf(float dx) {
        Rect r = screenBox(find("Canvas/Scroll View"));
        Vec2 from{r.x + r.width / 2, r.y + r.height - 6};
        finger().drag(from, from + Vec2{dx, 0});
    }
};

struct Shape {
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// The play-through at the screen shapes of phones and tablets: what the script
// drops lands on the same targets whatever the shape.
class KitchenPlayThrough : public KitchenSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override { open("Level_4", {.width = GetParam().w, .height = GetParam().h}); }
};

TEST_P(KitchenPlayThrough, FillsAndEmptiesTheFridgeBakesTheCakeAndFeedsTheFigures) {
    play(std::string(PLAYROOM_SOURCE_ASSETS) + "/../docs/level4_play.txt");
    EXPECT_TRUE(errors().empty()) << errors().front();
    // The fridge: the cheese came out onto the table, the plate and the cup went in, the cup out again.
    EXPECT_EQ(parentOf("Cheese"), "Canvas/front");
    EXPECT_EQ(parentOf("Plate"), "Canvas/Fridge/Inside");
    EXPECT_EQ(parentOf("Milk"), "Canvas/Fridge/Inside");
    EXPECT_EQ(parentOf("Cup"), "Canvas/girlChair/sitpos/girl/HandL");
    // The cake bakes in the oven, drawn above what else is there.
    GameObject& window = find("Canvas/Oven/Window");
    ASSERT_EQ(parentOf("cake"), "Canvas/Oven/Window");
    EXPECT_EQ(&window.child(window.childCount() - 1), engine->tree().find("cake"));
    // The pan was put away in the cabinet, which is closed again.
    EXPECT_EQ(parentOf("Pan"), "Canvas/Cabinet/Inside");
    EXPECT_EQ(find("Canvas/Cabinet").getComponent<Animator>()->currentState(), "cabinclose");
    EXPECT_FALSE(find("Canvas/Cabinet/Inside").getComponent<BoxCollider2D>()->isEnabled());
    // Grandpa moved to the free chair, where he ate the apple and holds the carrot.
    EXPECT_EQ(parentOf("grandpa"), "Canvas/freeChair/sitpos");
    EXPECT_EQ(find("Canvas/grandpaChair/sitpos").childCount(), 0);
    EXPECT_EQ(parentOf("Carrot"), "Canvas/freeChair/sitpos/grandpa/HandR");
    // The apple and the cookie were eaten and are back on the shelf, the shelf scrolls again.
    EXPECT_EQ(sound("Eating").starts(), 2);
    EXPECT_EQ(parentOf("Apple"), "Canvas/Scroll View/List/Spot0");
    EXPECT_EQ(parentOf("Cookie"), "Canvas/Scroll View/List/Spot3");
    EXPECT_NEAR(find("Canvas/Scroll View/List/Spot3/Cookie").transform().localScale().x, 1, kEps);
    expectAt(find("Canvas/Scroll View/List/Spot3/Cookie"), find("Canvas/Scroll View/List/Spot3"));
    EXPECT_TRUE(shelf().isEnabled());
    for (const char* s : {"FridgeDoorOpen", "FridgeDoorClose", "MicrowaveOpen", "MicrowaveClose", "Clock"})
        EXPECT_EQ(sound(s).starts(), 1) << s;
    EXPECT_EQ(sound("cabin").starts(), 2);
}

// Seen whole at every shape: the window on the wall and the seated figures; and
// the shelf's food stays inside the shelf's frame however far the list is scrolled.
TEST_P(KitchenPlayThrough, TheWindowAndTheFiguresShowWholeAndTheShelfKeepsItsFoodInItsFrame) {
    for (const char* path : {"Canvas/Window", kGirl, kGrandpa, "Canvas/freeChair"})
        EXPECT_TRUE(inWindow(find(path))) << path;
    Rect frame = screenBox(find("Canvas/Scroll View"));
    GameObject& list = find("Canvas/Scroll View/List");
    float start = list.transform().anchoredPosition().x;
    for (float dx : {0.0f, -2000.0f, 4000.0f}) {
        Vec2 edge{frame.x + frame.width / 2, frame.y + frame.height - 2};  // below the food at any size
        finger().drag(edge, edge + Vec2{dx * engine->windowWidth() / 1920, 0});
        SCOPED_TRACE("scrolled by " + std::to_string(list.transform().anchoredPosition().x - start));
        for (int i = 0; i < list.childCount(); ++i) {
            GameObject& food = list.child(i).child(0);
            Rect r = screenBox(food);
            EXPECT_GE(r.x, frame.x) << food.name();
            EXPECT_LE(r.x + r.width, frame.x + frame.width) << food.name();
        }
    }
    EXPECT_GT(list.transform().anchoredPosition().x, start + 20) << "the list still scrolls";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Shapes, KitchenPlayThrough,
                         ::testing::Values(Shape{1920, 1080}, Shape{1024, 768}, Shape{2560, 1080}, Shape{720, 720},
                                           Shape{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Where a thing ends up when it is dragged onto a piece of furniture or a figure.
struct DropCase {
    const char* name;
    const char* before;  // script lines played first
    const char* item;
    const char* onto;
    const char* endsUnder;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class KitchenDrop : public KitchenSceneTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(KitchenDrop, TheTargetTakesWhatItsRulesSayAndLeavesTheRestInTheTopLayer) {
    const DropCase& c = GetParam();
    run(c.before);
    run(std::string("drag ") + c.item + " to " + c.onto + "\nframes 3\n");
    EXPECT_EQ(parentOf(c.item), c.endsUnder);
    GameObject* item = engine->tree().find(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(inWindow(*item));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, KitchenDrop,
    ::testing::Values(
        DropCase{"plateIntoTheFridge", "", "Plate", "Canvas/Fridge/Inside", "Canvas/Fridge/Inside"},
        DropCase{"shelfFoodIntoTheFridge", "", "Banana", "Canvas/Fridge/Inside", "Canvas/Fridge/Inside"},
        DropCase{"giftIntoTheFridge", "", "gift", "Canvas/Fridge/Inside", "Canvas/Fridge/Inside"},
        DropCase{"cheeseOutOfTheFridge", "", "Cheese", "Canvas/Table", "Canvas/front"},
        DropCase{"milkFromTheFridgeIntoTheOpenCabinet", "tap Canvas/Cabinet/Handle\nwait 0.4\n", "Milk",
                 "Canvas/Cabinet/Inside", "Canvas/Cabinet/Inside"},
        DropCase{"closedCabinetTakesNothing", "", "Cup", "Canvas/Cabinet/Inside", "Canvas/front"},
        DropCase{"closedAgainCabinetTakesNothing", "tap Canvas/Cabinet/Handle\nwait 0.4\ntap Canvas/Cabinet/Handle\nwait 0.4\n",
                 "Cup", "Canvas/Cabinet/Inside", "Canvas/front"},
        DropCase{"cakeIntoTheOven", "", "cake", "Canvas/Oven/Window", "Canvas/Oven/Window"},
        DropCase{"theOvenWantsOnlyTheCake", "", "Cup", "Canvas/Oven/Window", "Canvas/front"},
        DropCase{"aHandHoldsACup", "", "Cup", "Canvas/girlChair/sitpos/girl/HandL", "Canvas/girlChair/sitpos/girl/HandL"},
        DropCase{"aHandHoldsShelfFood", "", "Carrot", "Canvas/grandpaChair/sitpos/grandpa/HandR", "Canvas/grandpaChair/sitpos/grandpa/HandR"},
        DropCase{"aHandHoldsNoPlate", "", "Plate", "Canvas/girlChair/sitpos/girl/HandL", "Canvas/front"},
        DropCase{"aFullHandTakesNoMore", "drag Cup to Canvas/girlChair/sitpos/girl/HandL\n", "gift", "Canvas/girlChair/sitpos/girl/HandL", "Canvas/front"},
        DropCase{"aFaceEatsShelfFood", "", "Grapes", "Canvas/girlChair/sitpos/girl/Face", "Canvas/girlChair/sitpos/girl/Face"},
        DropCase{"aFaceDoesNotEatTheCheese", "", "Cheese", "Canvas/girlChair/sitpos/girl/Face", "Canvas/front"},
        DropCase{"aFaceDoesNotEatTheCake", "", "cake", "Canvas/grandpaChair/sitpos/grandpa/Face", "Canvas/front"}),
    [](const auto& info) { return std::string(info.param.name); });

// A child lets a figure go with its body over the chair, not its knees: held by
// its middle and let go anywhere from the chair's middle to low on its legs, it
// sits down, at every shape.
TEST_F(KitchenSceneTest, AFigureLetGoOverAFreeChairSitsDown) {
    const std::pair<int, int> shapes[] = {{1024, 768}, {1280, 720}, {2100, 900}};
    for (auto [w, h] : shapes) {
        for (float down : {0.5f, 0.8f}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", " + std::to_string(down) + " down the chair");
            open("Level_4", {.width = w, .height = h});
            Camera cam{engine->windowWidth(), engine->windowHeight()};
            Rect r = cam.screenRect(find("Canvas/freeChair").transform());
            finger().drag(screenCentre("Canvas/girlChair/sitpos/girl"), {r.x + r.width / 2, r.y + r.height * down});
            engine->runFrames(10);
            EXPECT_TRUE(exists("Canvas/freeChair/sitpos/girl"));
            EXPECT_TRUE(errors().empty()) << errors().front();
        }
    }
}

TEST_F(KitchenSceneTest, EatenFoodComesBackToItsPlaceOnTheShelfAndCanBeEatenAgain) {
    GameObject& spot = find("Canvas/Scroll View/List/Spot0");
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        run("drag Apple to Canvas/grandpaChair/sitpos/grandpa/Face\nframes 2\n");
        GameObject& apple = *engine->tree().find("Apple");
        EXPECT_EQ(parentOf("Apple"), "Canvas/grandpaChair/sitpos/grandpa/Face");
        EXPECT_FALSE(shelf().isEnabled());
        EXPECT_EQ(sound("Eating").starts(), round);
        run("wait 0.3\n");
        EXPECT_LT(apple.transform().localScale().x, 1);  // shrinking
        run("wait 0.5\n");
        EXPECT_EQ(parentOf("Apple"), "Canvas/Scroll View/List/Spot0");
        EXPECT_NEAR(apple.transform().localScale().x, 1, kEps);
        expectAt(apple, spot);
        EXPECT_EQ(find("Canvas/grandpaChair/sitpos/grandpa/Face").childCount(), 0);
        EXPECT_FALSE(shelf().isEnabled()) << "the shelf waits a second after the return";
        run("wait 1.1\n");
        EXPECT_TRUE(shelf().isEnabled());
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The seated figures' hands and face are each a finger's size, and meet where
// they are near: food let go on a face (off its centre, by the mouth) is eaten,
// food let go on a hand is held by that hand, also by the hand of a figure
// sitting next to another, whose neighbouring hand is as near.
struct FeedCase {
    const char* name;
    const char* target;  // the holder the food is let go on
    Vec2 off;            // where on it, in fractions of its size from its centre (y up)
};
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class KitchenFeed : public KitchenSceneTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(KitchenFeed, FoodLetGoOnAFaceIsEatenAndOnAHandIsHeldByThatHand) {
    const FeedCase& c = GetParam();
    run("drag grandpa to Canvas/freeChair/sitpos\nframes 3\n");  // beside the girl
    ASSERT_EQ(parentOf("grandpa"), "Canvas/freeChair/sitpos");
    Rect r = screenBox(find(c.target));
    Vec2 at{r.x + r.width * (0.5f + c.off.x), r.y + r.height * (0.5f - c.off.y)};
    finger().drag(screenCentre("Canvas/Scroll View/List/Spot1/Banana"), at);
    engine->runFrames(3);
    EXPECT_EQ(parentOf("Banana"), c.target);
    EXPECT_EQ(sound("Eating").starts(), std::string(c.target).ends_with("/Face") ? 1 : 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, KitchenFeed,
    ::testing::Values(FeedCase{"girlsMouth", "Canvas/girlChair/sitpos/girl/Face", {0.25f, -0.25f}},
                      FeedCase{"girlsFace", "Canvas/girlChair/sitpos/girl/Face", {0, 0}},
                      FeedCase{"girlsRightHand", "Canvas/girlChair/sitpos/girl/HandR", {0, 0}},
                      FeedCase{"grandpasLeftHandBesideHers", "Canvas/freeChair/sitpos/grandpa/HandL", {0, 0}},
                      FeedCase{"grandpasMouth", "Canvas/freeChair/sitpos/grandpa/Face", {-0.25f, -0.25f}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the fridge and the open cabinet take stands on the shelf it was put on
// (the fridge's at 120 and 254 below its inside's top, its floor at 390; the
// cabinet's floor at 250), inside, beside what is there: the plate let go over
// the milk stands next to it, the cup let go on a full shelf goes to the next.
TEST_F(KitchenSceneTest, WhatTheFridgeAndTheCabinetTakeStandsOnTheirShelves) {
    run("drag Plate to Canvas/Fridge/Inside/Milk\nframes 3\ndrag Banana to Canvas/Fridge/Inside/Milk\nframes 3\n"
        "drag Cup to Canvas/Fridge/Inside/Milk\nframes 3\ntap Canvas/Cabinet/Handle\nwait 0.4\n"
        "drag Pan to Canvas/Cabinet/Inside\nframes 3\ndrag gift to Canvas/Cabinet/Inside\nframes 3\n");
    struct Shelf {
        const char* target;
        std::vector<float> lines;  // below its top
        const char* things[4];
    };
    const Shelf shelves[] = {{"Canvas/Fridge/Inside", {120, 254, 390}, {"Milk", "Plate", "Banana", "Cup"}},
                             {"Canvas/Cabinet/Inside", {250}, {"Pan", "gift", nullptr, nullptr}}};
    for (const Shelf& shelf : shelves) {
        const RectTransform& inside = find(shelf.target).transform();
        Rect box = inside.rect();
        std::vector<Rect> held;
        for (const char* name : shelf.things) {
            if (!name) continue;
            SCOPED_TRACE(name);
            ASSERT_EQ(parentOf(name), shelf.target);
            const RectTransform& t = engine->tree().find(name)->transform();
            Rect r{t.localPosition().x + t.rect().x, t.localPosition().y + t.rect().y, t.rect().width, t.rect().height};
            float below = box.y + box.height - r.y;
            bool onALine = std::any_of(shelf.lines.begin(), shelf.lines.end(),
                                       [&](float l) { return std::fabs(l - below) < 0.5f; });
            EXPECT_TRUE(onALine) << "stands " << below << " below the top";
            EXPECT_GE(r.x, box.x - 0.5f);
            EXPECT_LE(r.x + r.width, box.x + box.width + 0.5f);
            for (const Rect& o : held)  // side by side (overlapping no more than full shelves do) or on another shelf
                EXPECT_FALSE(std::fabs(o.y - r.y) < 0.5f && std::fabs(o.x - r.x) < r.width - 50.5f);
            held.push_back(r);
        }
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, FoodDroppedOnAFullFaceStaysInReachAndIsEatenOnceTheFaceIsFree) {
    run("drag Apple to Canvas/girlChair/sitpos/girl/Face\nframes 2\ndrag Banana to Canvas/girlChair/sitpos/girl/Face\nframes 2\n");
    GameObject& banana = *engine->tree().find("Banana");
    EXPECT_EQ(parentOf("Banana"), "Canvas/front");
    EXPECT_EQ(sound("Eating").starts(), 1);
    run("wait 2\n");
    EXPECT_NEAR(banana.transform().localScale().x, 1, kEps);
    EXPECT_TRUE(inWindow(banana));
    EXPECT_EQ(parentOf("Apple"), "Canvas/Scroll View/List/Spot0");
    // Picked up and put on the face again, now empty, it is eaten and goes home to its own place.
    run("drag Banana to Canvas/girlChair/sitpos/girl/Face\nwait 2\n");
    EXPECT_EQ(sound("Eating").starts(), 2);
    EXPECT_EQ(parentOf("Banana"), "Canvas/Scroll View/List/Spot1");
    expectAt(banana, find("Canvas/Scroll View/List/Spot1"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, FoodEatenAfterTheShelfWasScrolledComesBackToItsPlaceWhereTheShelfIsNow) {
    run("drag Strawberry to Canvas/Table\nframes 2\n");  // taken off the shelf, lying on the table
    GameObject& list = find("Canvas/Scroll View/List");
    float before = list.transform().anchoredPosition().x;
    dragShelf(-60);
    float scrolled = list.transform().anchoredPosition().x;
    ASSERT_LT(scrolled, before - 20) << "the shelf scrolls";
    run("drag Strawberry to Canvas/grandpaChair/sitpos/grandpa/Face\nwait 0.2\n");
    dragShelf(60);  // the shelf is off while the food is eaten and comes back: it does not move
    EXPECT_NEAR(list.transform().anchoredPosition().x, scrolled, kEps);
    run("wait 0.5\n");
    dragShelf(60);
    EXPECT_NEAR(list.transform().anchoredPosition().x, scrolled, kEps);
    GameObject& strawberry = find("Canvas/Scroll View/List/Spot4/Strawberry");
    expectAt(strawberry, find("Canvas/Scroll View/List/Spot4"));
    EXPECT_TRUE(inWindow(strawberry));
    run("wait 1.1\n");
    dragShelf(60);  // on again a second later
    EXPECT_GT(list.transform().anchoredPosition().x, scrolled + 20);
    expectAt(strawberry, find("Canvas/Scroll View/List/Spot4"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, WhatAHandHoldsCanBeTakenOutAgainAndUsedElsewhere) {
    run("drag Cookie to Canvas/girlChair/sitpos/girl/HandR\ndrag Cup to Canvas/girlChair/sitpos/girl/HandL\nframes 2\n");
    for (const char* held : {"Canvas/girlChair/sitpos/girl/HandR/Cookie", "Canvas/girlChair/sitpos/girl/HandL/Cup"}) {
        GameObject& o = find(held);
        expectAt(o, *o.parent());
        EXPECT_EQ(o.getComponent<BoxCollider2D>(), nullptr) << held;
        EXPECT_EQ(o.getComponent<Rigidbody2D>(), nullptr) << held;
    }
    // The cookie goes from her hand to grandpa's mouth, and from there home to the shelf.
    run("drag Canvas/girlChair/sitpos/girl/HandR/Cookie to Canvas/grandpaChair/sitpos/grandpa/Face\nwait 2\n");
    EXPECT_EQ(parentOf("Cookie"), "Canvas/Scroll View/List/Spot3");
    // The cup comes out of her hand into the top layer, a picture like any other again, and into the fridge.
    run("drag Canvas/girlChair/sitpos/girl/HandL/Cup to Canvas/Table\nframes 2\n");
    GameObject& cup = *engine->tree().find("Cup");
    EXPECT_EQ(parentOf("Cup"), "Canvas/front");
    ASSERT_NE(cup.getComponent<BoxCollider2D>(), nullptr);
    EXPECT_TRUE(cup.getComponent<BoxCollider2D>()->isEnabled());
    ASSERT_NE(cup.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(cup.getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    EXPECT_EQ(find("Canvas/girlChair/sitpos/girl/HandL").childCount(), 0);
    run("drag Cup to Canvas/Fridge/Inside\nframes 2\n");
    EXPECT_EQ(parentOf("Cup"), "Canvas/Fridge/Inside");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, TheGiftStaysOnTopOfShelfFoodPutDownAfterIt) {
    run("drag gift to Canvas/Oven\nframes 2\ndrag Carrot to Canvas/Oven\nframes 2\n");
    EXPECT_EQ(parentOf("gift"), "Canvas/front");
    EXPECT_EQ(parentOf("Carrot"), "Canvas/front");
    GameObject& gift = *engine->tree().find("gift");
    EXPECT_GT(gift.siblingIndex(), engine->tree().find("Carrot")->siblingIndex());
    EXPECT_EQ(pressedAt(screenCentre(gift.path())), &gift) << "the gift is the one on top";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, TheClosedCabinetHidesWhatItHoldsAndAPressOnItsDoorsOpensIt) {
    GameObject& cabinet = find("Canvas/Cabinet");
    GameObject& inside = find("Canvas/Cabinet/Inside");
    EXPECT_FALSE(inside.getComponent<BoxCollider2D>()->isEnabled());
    run("tap Canvas/Cabinet/Handle/DoorL\nwait 0.4\n");
    EXPECT_EQ(cabinet.getComponent<Animator>()->currentState(), "cabinopen");
    EXPECT_TRUE(inside.getComponent<BoxCollider2D>()->isEnabled());
    EXPECT_NEAR(find("Canvas/Cabinet/Handle/DoorL").transform().localScale().x, 0.2f, kEps);
    run("drag Cheese to Canvas/Cabinet/Inside\nframes 2\n");
    ASSERT_EQ(parentOf("Cheese"), "Canvas/Cabinet/Inside");
    GameObject& cheese = *engine->tree().find("Cheese");
    Vec2 where = screenCentre(cheese.path());
    EXPECT_EQ(pressedAt(where), &cheese) << "open, the cabinet gives what it holds";
    run("tap Canvas/Cabinet/Handle\nwait 0.4\n");
    EXPECT_EQ(cabinet.getComponent<Animator>()->currentState(), "cabinclose");
    EXPECT_FALSE(inside.getComponent<BoxCollider2D>()->isEnabled());
    EXPECT_NEAR(find("Canvas/Cabinet/Handle/DoorL").transform().localScale().x, 1, kEps);
    EXPECT_EQ(pressedAt(where), &find("Canvas/Cabinet/Handle")) << "closed, its doors take the press";
    EXPECT_EQ(cabinet.getComponent<Animator>()->currentState(), "cabinopen");
    EXPECT_EQ(parentOf("Cheese"), "Canvas/Cabinet/Inside");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, TheBasketBringsAFreshCupcakeTenSecondsAfterAPress) {
    auto cupcakesOut = [&] {
        int n = 0;
        for (const auto& o : engine->tree().allObjects())
            if (o->name() == "Cupcake" && o->activeInHierarchy()) ++n;
        return n;
    };
    // The tap is answered at once: the basket wiggles and sounds, and comes back to rest.
    int clicks = sound("Click").starts();
    run("tap Basket\nframes 3\n");
    float turn = find("Canvas/Basket").transform().localEulerAngles().z;
    EXPECT_GT(std::fabs(turn), 2) << "the basket wiggles";
    EXPECT_EQ(sound("Click").starts(), clicks + 1);
    run("wait 0.7\n");
    EXPECT_EQ(find("Canvas/Basket").transform().localEulerAngles().z, 0);
    run("wait 9.0\n");
    EXPECT_EQ(logged("ahdckjasd"), 0);
    EXPECT_EQ(cupcakesOut(), 0);
    run("wait 0.4\n");
    EXPECT_EQ(logged("ahdckjasd"), 1);
    ASSERT_EQ(cupcakesOut(), 1);
    GameObject& cupcake = *engine->tree().find("Cupcake");
    EXPECT_EQ(parentOf("Cupcake"), "Canvas/BG");
    EXPECT_TRUE(inWindow(cupcake));
    EXPECT_FALSE(find("Canvas/Pantry").activeSelf()) << "the pantry's own stays put away";
    // A picture like the others: a hand holds it, and the next press brings another.
    run("drag Cupcake to Canvas/grandpaChair/sitpos/grandpa/HandL\nframes 2\n");
    EXPECT_EQ(parentOf("Cupcake"), "Canvas/grandpaChair/sitpos/grandpa/HandL");
    run("tap Basket\nwait 10.2\n");
    EXPECT_EQ(cupcakesOut(), 2);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// The figures at the table: carried from chair to chair, onto a taken chair or
// to the floor, their hands still hold food and their faces still eat wherever
// they end up.

struct MoveCase {
    const char* name;
    const char* moves;      // script lines that carry the figures about
    const char* figure;     // the figure's name
    const char* endsUnder;  // its parent afterwards
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class KitchenFigureMove : public KitchenSceneTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    GameObject& figure() const { return *engine->tree().find(GetParam().figure); }
};

TEST_P(KitchenFigureMove, TheFigureSitsWhereItWasPutAndStillHoldsAndEatsFoodThere) {
    const MoveCase& c = GetParam();
    run(std::string(c.moves) + "frames 3\n");
    GameObject& f = figure();
    ASSERT_EQ(parentOf(c.figure), c.endsUnder);
    bool seated = f.parent()->tag() == "sitpos";
    if (seated) {
        expectAt(f, *f.parent());
        EXPECT_NEAR(f.transform().localScale().x, 0.6f, kEps);
        auto* body = f.getComponent<Rigidbody2D>();  // none once seated by a child, kinematic from the start
        EXPECT_TRUE(!body || body->bodyType() == BodyType::Kinematic) << "a seated figure stays put";
    } else {
        EXPECT_NEAR(f.transform().localScale().x, 1, kEps);
        ASSERT_NE(f.getComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(f.getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    }
    if (seated) EXPECT_TRUE(inWindow(f));
    Vec2 reach = screenCentre(f.path());  // within reach wherever it stands
    EXPECT_TRUE(reach.x > 0 && reach.y > 0 && reach.x < engine->windowWidth() && reach.y < engine->windowHeight());
    ASSERT_NE(f.getComponent<BoxCollider2D>(), nullptr);
    for (const char* holder : {"HandL", "HandR", "Face"})
        EXPECT_TRUE(find(f.path() + "/" + holder).getComponent<BoxCollider2D>()->isEnabled()) << holder;
    // The other chairs keep their own: one figure a chair at most.
    for (const char* chair : {"girlChair", "freeChair", "grandpaChair"})
        EXPECT_LE(find(std::string("Canvas/") + chair + "/sitpos").childCount(), 1) << chair;

    std::string hand = f.path() + "/HandL", face = f.path() + "/Face";
    run("drag Carrot to " + hand + "\nframes 2\ndrag Banana to " + face + "\nframes 2\n");
    EXPECT_EQ(parentOf("Carrot"), hand);
    expectAt(find(hand + "/Carrot"), find(hand));
    EXPECT_EQ(parentOf("Banana"), face);
    EXPECT_EQ(sound("Eating").starts(), 1);
    run("wait 1\n");
    EXPECT_EQ(parentOf("Banana"), "Canvas/Scroll View/List/Spot1");
    EXPECT_EQ(parentOf(c.figure), c.endsUnder) << "eating does not move the figure";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, KitchenFigureMove,
    ::testing::Values(
        MoveCase{"asSeatedAtTheStart", "", "girl", "Canvas/girlChair/sitpos"},
        MoveCase{"girlToTheFreeChair", "drag girl to Canvas/freeChair/sitpos\n", "girl", "Canvas/freeChair/sitpos"},
        MoveCase{"grandpaToTheFreeChair", "drag grandpa to Canvas/freeChair/sitpos\n", "grandpa",
                 "Canvas/freeChair/sitpos"},
        MoveCase{"girlAwayAndBackToHerChair",
                 "drag girl to Canvas/freeChair/sitpos\nframes 2\ndrag girl to Canvas/girlChair/sitpos\n", "girl",
                 "Canvas/girlChair/sitpos"},
        MoveCase{"grandpaToTheChairTheGirlLeft",
                 "drag girl to Canvas/freeChair/sitpos\nframes 2\ndrag grandpa to Canvas/girlChair/sitpos\n", "grandpa",
                 "Canvas/girlChair/sitpos"},
        MoveCase{"girlOntoGrandpasChair", "drag girl to Canvas/grandpaChair/sitpos\n", "girl", "Canvas/front"},
        MoveCase{"girlToTheFloor", "drag girl to Canvas/Basket\n", "girl", "Canvas/front"},
        MoveCase{"girlFromTheFloorToTheFreeChair",
                 "drag girl to Canvas/Basket\nframes 2\ndrag girl to Canvas/freeChair/sitpos\n", "girl",
                 "Canvas/freeChair/sitpos"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitchenSceneTest, AFigurePutOnATakenChairLeavesItsSitterAloneAndCanBeSeatedElsewhere) {
    run(std::string("drag girl to Canvas/grandpaChair/sitpos\nframes 3\n"));
    GameObject& seat = find("Canvas/grandpaChair/sitpos");
    ASSERT_EQ(seat.childCount(), 1);
    GameObject& grandpa = find(kGrandpa);
    expectAt(grandpa, seat);
    EXPECT_NEAR(grandpa.transform().localScale().x, 0.6f, kEps);
    EXPECT_EQ(parentOf("girl"), "Canvas/front");
    EXPECT_EQ(find("Canvas/girlChair/sitpos").childCount(), 0);
    // She waits where she was let go, a while later too, and sits down on the free chair.
    Vec3 was = engine->tree().find("girl")->transform().worldPosition();
    run("wait 1\n");
    GameObject& girl = *engine->tree().find("girl");
    EXPECT_NEAR(girl.transform().worldPosition().x, was.x, kEps);
    EXPECT_NEAR(girl.transform().worldPosition().y, was.y, kEps);
    EXPECT_EQ(parentOf("girl"), "Canvas/front");
    run("drag girl to Canvas/freeChair/sitpos\nframes 3\n");
    EXPECT_EQ(parentOf("girl"), "Canvas/freeChair/sitpos");
    EXPECT_EQ(parentOf("grandpa"), "Canvas/grandpaChair/sitpos");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, AFigureCarriedOffWithFoodInItsHandsKeepsItAndGivesItUpLater) {
    std::string handL = std::string(kGirl) + "/HandL", handR = std::string(kGirl) + "/HandR";
    run("drag Cookie to " + handR + "\nframes 2\ndrag Cheese to " + handL + "\nframes 2\n");
    ASSERT_EQ(parentOf("Cookie"), handR);
    ASSERT_EQ(parentOf("Cheese"), handL);
    // Picked up by her lap behind the table (what she holds covers her middle), her holders take
    // nothing while she is carried; she is let go with her middle over the free chair.
    Rect box = screenBox(find(kGirl));
    Vec2 from{box.x + box.width / 2, box.y + box.height * 0.85f};
    Vec2 to = screenCentre("Canvas/freeChair/sitpos") + (from - screenCentre(kGirl));
    finger().down(from);
    finger().move(from + (to - from) * 0.5f);
    engine->runFrames(1);
    ASSERT_EQ(parentOf("girl"), "Canvas/front");
    for (const char* holder : {"HandL", "HandR", "Face"})
        EXPECT_FALSE(find(std::string("Canvas/front/girl/") + holder).getComponent<BoxCollider2D>()->isEnabled()) << holder;
    EXPECT_EQ(parentOf("Cookie"), "Canvas/front/girl/HandR");
    finger().move(to);
    finger().up(to);
    engine->runFrames(2);
    // Seated on the free chair, with the cookie and the cheese in her hands.
    std::string seated = "Canvas/freeChair/sitpos/girl";
    ASSERT_EQ(parentOf("girl"), "Canvas/freeChair/sitpos");
    for (const char* held : {"HandR/Cookie", "HandL/Cheese"}) {
        GameObject& o = find(seated + "/" + held);
        expectAt(o, *o.parent());
        EXPECT_TRUE(inWindow(o)) << held;
    }
    // The cookie goes from her hand to grandpa's mouth and home to the shelf; the cheese back into the fridge.
    run("drag " + seated + "/HandR/Cookie to " + kGrandpa + "/Face\nwait 2\n");
    EXPECT_EQ(parentOf("Cookie"), "Canvas/Scroll View/List/Spot3");
    EXPECT_EQ(sound("Eating").starts(), 1);
    run("drag " + seated + "/HandL/Cheese to Canvas/Fridge/Inside\nframes 2\n");
    EXPECT_EQ(parentOf("Cheese"), "Canvas/Fridge/Inside");
    EXPECT_EQ(find(seated + "/HandL").childCount(), 0);
    EXPECT_EQ(find(seated + "/HandR").childCount(), 0);
    // Her emptied hands take food again.
    run("drag Carrot to " + seated + "/HandR\nframes 2\n");
    EXPECT_EQ(parentOf("Carrot"), seated + "/HandR");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(KitchenSceneTest, AFigureCarriedOffWhileItEatsLetsTheFoodGoHomeAndEatsAgainOnItsNewChair) {
    run(std::string("drag Strawberry to ") + kGrandpa + "/Face\nwait 0.2\n");
    ASSERT_EQ(parentOf("Strawberry"), std::string(kGrandpa) + "/Face");
    run("drag grandpa to Canvas/freeChair/sitpos\nwait 1\n");
    EXPECT_EQ(parentOf("grandpa"), "Canvas/freeChair/sitpos");
    EXPECT_EQ(parentOf("Strawberry"), "Canvas/Scroll View/List/Spot4");
    EXPECT_EQ(find("Canvas/freeChair/sitpos/grandpa/Face").childCount(), 0);
    run("wait 1\ndrag Grapes to Canvas/freeChair/sitpos/grandpa/Face\nframes 2\n");
    EXPECT_EQ(parentOf("Grapes"), "Canvas/freeChair/sitpos/grandpa/Face");
    EXPECT_EQ(sound("Eating").starts(), 2);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Leaving by the home button while food is being eaten, while it is on its way
// back, or while the basket's cupcake is still to come.
struct LeaveCase {
    const char* name;
    const char* before;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class KitchenLeft : public KitchenSceneTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(KitchenLeft, LeavingInTheMiddleIsQuiet) {
    run(GetParam().before);
    run("tap Home\nwait 11\n");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 0);
    EXPECT_EQ(logged("ahdckjasd"), 0);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Kitchen, KitchenLeft,
    ::testing::Values(LeaveCase{"whileShrinking", "drag Apple to Canvas/girlChair/sitpos/girl/Face\nwait 0.2\n"},
                      LeaveCase{"whileTheReturnIsDue", "drag Apple to Canvas/girlChair/sitpos/girl/Face\nwait 0.45\n"},
                      LeaveCase{"whileTheShelfIsOff", "drag Apple to Canvas/girlChair/sitpos/girl/Face\nwait 0.6\n"},
                      LeaveCase{"whileACupcakeIsPending", "tap Basket\nwait 5\n"},
                      LeaveCase{"withBoth", "tap Basket\ndrag Banana to Canvas/girlChair/sitpos/girl/Face\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CueCase {
    const char* button;
    const char* sound;
};
void PrintTo(const CueCase& c, std::ostream* os) { *os << c.button; }

class KitchenCue : public KitchenSceneTest, public ::testing::WithParamInterface<CueCase> {};

TEST_P(KitchenCue, EachSoundButtonPlaysItsOwnSound) {
    run(std::string("tap ") + GetParam().button + "\nframes 2\n");
    for (const char* s : {"FridgeDoorOpen", "FridgeDoorClose", "MicrowaveOpen", "MicrowaveClose", "Clock", "cabin"})
        EXPECT_EQ(sound(s).starts(), std::string(s) == GetParam().sound ? 1 : 0) << s;
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenCue,
                         ::testing::Values(CueCase{"FridgeDoor", "FridgeDoorOpen"}, CueCase{"Freezer", "FridgeDoorClose"},
                                           CueCase{"MicrowaveDoor", "MicrowaveOpen"},
                                           CueCase{"MicrowaveDial", "MicrowaveClose"}, CueCase{"Clock", "Clock"},
                                           CueCase{"Canvas/Cabinet/Handle", "cabin"}),
                         [](const auto& info) { return std::string(info.param.sound); });

}  // namespace
}  // namespace pr::test
