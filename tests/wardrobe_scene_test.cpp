// The dressing room (the scene at build index 3) as it ships: the play-through
// script of docs/, the dressing rules through real pointer drags on the real
// characters, the cupboards paged, the shelves taking the clothes line's things
// and giving them back, at the window shapes of phones and tablets.
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <string>
#include <vector>

#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "reactions/CupboardsthingsDrg.h"
#include "platform/scene/Camera.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

// Drives the shipped dressing-room scene with scripted commands and raw pointer events, then reads
// the result from object paths, active flags, sprites, logs and sounds. A garment or clothes-line
// thing moves under Canvas/front while it is held and back under a holder when let go, so its path
// tells where it is. Touching a slot is what dresses a character, so the route of a drag matters
// as much as its end. WardrobeSceneTest holds the shared helpers, and WardrobeShapes repeats one
// drag in several window sizes. A garment can be dragged only while its cupboard is the one
// showing, so tests page to it first.
const std::string kContent = "Canvas/Wardrobe/Scroll View/Content/";
const char* kCharacters[] = {"agedfemale", "agedmale", "boy", "girl", "king", "queen", "men", "women"};

class WardrobeSceneTest : public RealSceneTest {
protected:
    void SetUp() override { open("Level_3"); }

    std::string garment(int cupboard, const std::string& owner, const std::string& kind) const {
        return kContent + "Cupboard" + std::to_string(cupboard) + "/" + owner + "/" + kind;
    }
    /// The owners whose pictures a character's slot shows.
    std::vector<std::string> wears(const std::string& character, const std::string& slot) const {
        std::vector<std::string> out;
        for (const auto& c : find("Canvas/Room/" + character + "/" + slot).children())
            if (c->activeSelf()) out.push_back(c->name());
        return out;
    }
    bool looks(const std::string& character, const std::string& look) const {
        return find("Canvas/Room/" + character + "/" + look).activeSelf();
    }
    std::string pant(const std::string& character) const {
        return find("Canvas/Room/" + character + "/pant").getComponent<Image>()->sprite;
    }
    /// Presses on `path`, carries it through `stops` (window pixels), holding a few frames at each, and lifts.
    /// A garment dresses what it is carried across, so each stop is held long enough for the physics to see it.
    void carry(const std::string& path, const std::vector<Vec2>& stops) {
        Vec2 at = screenCentre(path);
        finger().down(at);
        for (Vec2 to : stops) {
            finger().moveAlong(at, to, 6);
            engine->runFrames(3);
            at = to;
        }
        finger().up(at);
        engine->runFrames(1);
    }
    /// Window pixels of the gap between the two rows of characters, which no slot reaches into.
    float corridor() const {
        return (screenCentre("Canvas/Room/king/shoes").y + screenCentre("Canvas/Room/men/shirt").y) / 2;
    }
    /// Carries the garment along the gap between the rows to the slot's column, then onto the slot.
    void dress(const std::string& path, const std::string& slot) {
        Vec2 from = screenCentre(path), to = screenCentre(slot);
        carry(path, {{from.x, corridor()}, {to.x, corridor()}, to});
    }
    /// Every garment lies in its own section of its cupboard, as the scene put it there.
    void expectEveryGarmentHome(const std::map<std::string, Vec3>& homes) const {
        EXPECT_EQ(garmentPlaces().size(), homes.size());
        for (const auto& [path, home] : homes) {
            GameObject& g = find(path);  // the same section holds it
            EXPECT_NEAR(g.transform().worldPosition().x, home.x, 1e-3f) << path;
            EXPECT_NEAR(g.transform().worldPosition().y, home.y, 1e-3f) << path;
        }
    }
    std::map<std::string, Vec3> garmentPlaces() const {
        std::map<std::string, Vec3> out;
        for (const auto& o : engine->tree().allObjects())
            if (o->getComponent<CupboardsthingsDrg>()) out[o->path()] = o->transform().worldPosition();
        return out;
    }
};

TEST_F(WardrobeSceneTest, EveryoneStartsInTheirOwnClothesAndOnlyTheRoyalsInTheirs) {
    for (const char* c : kCharacters) {
        std::string own = std::string(c) == "men" ? "male" : c;
        EXPECT_EQ(wears(c, "shirt"), std::vector<std::string>{own}) << c;
        EXPECT_EQ(wears(c, "shoes"), std::vector<std::string>{own}) << c;
        EXPECT_EQ(pant(c), "pictures/level3_pant_" + own + ".svg") << c;
        EXPECT_EQ(looks(c, "KingLook"), std::string(c) == "king") << c;
        EXPECT_EQ(looks(c, "QueenLook"), std::string(c) == "queen") << c;
        EXPECT_EQ(find("Canvas/Room/" + std::string(c) + "/shirt").childCount(), 8) << c;
        EXPECT_EQ(find("Canvas/Room/" + std::string(c) + "/shoes").childCount(), 8) << c;
    }
    EXPECT_TRUE(find(kContent + "Cupboard1").activeSelf());
    EXPECT_FALSE(find(kContent + "Cupboard2").activeSelf());
    EXPECT_FALSE(find(kContent + "Cupboard3").activeSelf());
}

TEST_F(WardrobeSceneTest, ThePlayThroughDressesThreeAndPutsClothesAway) {
    std::map<std::string, Vec3> homes = garmentPlaces();
    ASSERT_EQ(homes.size(), 24u);
    play(std::string(PLAYROOM_SOURCE_ASSETS) + "/../docs/level3_play.txt");
    EXPECT_TRUE(errors().empty()) << errors().front();
    // The queen in the king's shirt and pants, with his crown and cape.
    EXPECT_EQ(wears("queen", "shirt"), std::vector<std::string>{"king"});
    EXPECT_EQ(pant("queen"), "pictures/level3_pant_king.svg");
    EXPECT_TRUE(looks("queen", "KingLook"));
    EXPECT_FALSE(looks("queen", "QueenLook"));
    // The king in the queen's shirt and shoes, with her tiara and cape.
    EXPECT_EQ(wears("king", "shirt"), std::vector<std::string>{"queen"});
    EXPECT_EQ(wears("king", "shoes"), std::vector<std::string>{"queen"});
    EXPECT_TRUE(looks("king", "QueenLook"));
    EXPECT_FALSE(looks("king", "KingLook"));
    // The man in the boy's shirt, the girl's shoes and the grandfather's trousers.
    EXPECT_EQ(wears("men", "shirt"), std::vector<std::string>{"boy"});
    EXPECT_EQ(wears("men", "shoes"), std::vector<std::string>{"girl"});
    EXPECT_EQ(pant("men"), "pictures/level3_pant_agedmale.svg");
    EXPECT_FALSE(looks("men", "KingLook") || looks("men", "QueenLook"));
    EXPECT_GE(logged("King"), 1);
    EXPECT_GE(logged("Queen"), 1);
    EXPECT_GE(logged("Boy"), 1);
    // Every garment went home; the second cupboard shows again, the shelves keep the hat and the scarf.
    expectEveryGarmentHome(homes);
    EXPECT_TRUE(find(kContent + "Cupboard2").activeSelf());
    EXPECT_FALSE(find(kContent + "Cupboard3").activeSelf());
    EXPECT_TRUE(exists(kContent + "Cupboard3/Inside/Hat"));
    EXPECT_TRUE(exists(kContent + "Cupboard3/Inside/Scarf"));
    EXPECT_TRUE(exists("Canvas/ClothesLine/Socks"));
    EXPECT_TRUE(exists("Canvas/ClothesLine/Gloves"));
    // The light is out, with its switch's sound; the costume button sounded.
    EXPECT_EQ(sound("LightBtn").starts(), 1);
    EXPECT_FALSE(find("Canvas/Lamp/Lit").activeSelf());
    EXPECT_EQ(sound("CostumeBtn").starts(), 1);
    EXPECT_EQ(sound("Click").starts(), 8);  // one for each garment picked up, one for the lamp
}

TEST_F(WardrobeSceneTest, TheMansShirtIsTheMaleSectionsAndTakesTheKingsExtrasOff) {
    run("tap Next\nframes 2\n");
    dress(garment(2, "king", "Shirt"), "Canvas/Room/men/shirt");
    // An ASSERT, since the later check that the king's extras came off means nothing unless they
    // were on first.
    ASSERT_TRUE(looks("men", "KingLook"));
    dress(garment(2, "male", "Shirt"), "Canvas/Room/men/shirt");
    EXPECT_EQ(wears("men", "shirt"), std::vector<std::string>{"male"});
    EXPECT_FALSE(looks("men", "KingLook"));
    EXPECT_FALSE(looks("men", "QueenLook"));
    // Exactly one entry, although the shirt rests on the slot for several frames: staying in
    // contact does not dress him again.
    EXPECT_EQ(logged("Male"), 1);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeSceneTest, AKingsShirtThenABoysOverTheQueen) {
    run("tap Next\nframes 2\n");
    // The queen starts with her own extras on, so this shows the king's set replacing hers and not
    // being added to it.
    dress(garment(2, "king", "Shirt"), "Canvas/Room/queen/shirt");
    EXPECT_EQ(wears("queen", "shirt"), std::vector<std::string>{"king"});
    EXPECT_TRUE(looks("queen", "KingLook"));
    EXPECT_FALSE(looks("queen", "QueenLook"));
    // The boy's section is in the first cupboard, so the page has to go back before his shirt can
    // be pressed.
    run("tap Previous\nframes 2\n");
    dress(garment(1, "boy", "Shirt"), "Canvas/Room/queen/shirt");
    EXPECT_EQ(wears("queen", "shirt"), std::vector<std::string>{"boy"});
    // A shirt from neither royal clears both sets, and the queen's own do not come back.
    EXPECT_FALSE(looks("queen", "KingLook"));
    EXPECT_FALSE(looks("queen", "QueenLook"));
}

TEST_F(WardrobeSceneTest, AKingsShoesChangeTheShoesAlone) {
    run("tap Next\nframes 2\n");
    dress(garment(2, "king", "Shoes"), "Canvas/Room/boy/shoes");
    EXPECT_EQ(wears("boy", "shoes"), std::vector<std::string>{"king"});
    EXPECT_EQ(wears("boy", "shirt"), std::vector<std::string>{"boy"});
    // The extras and the log entry belong to the shirt. The king's shoes bring neither, even on a
    // character who had no extras before.
    EXPECT_FALSE(looks("boy", "KingLook"));
    EXPECT_EQ(logged("King"), 0);
}

TEST_F(WardrobeSceneTest, OneShirtCarriedAlongTheBackRowDressesEachInTurn) {
    run("tap Next\nframes 2\n");
    // Uses carry and not dress, because the shirt is meant to touch each slot on the way. The
    // first two characters are dressed with the button still down, so contact does it and not the
    // release.
    carry(garment(2, "queen", "Shirt"),
          {screenCentre("Canvas/Room/agedfemale/shirt"), screenCentre("Canvas/Room/agedmale/shirt"),
           screenCentre("Canvas/Room/king/shirt")});
    for (const char* c : {"agedfemale", "agedmale", "king"}) {
        EXPECT_EQ(wears(c, "shirt"), std::vector<std::string>{"queen"}) << c;
        EXPECT_TRUE(looks(c, "QueenLook")) << c;
        EXPECT_FALSE(looks(c, "KingLook")) << c;
    }
    // One entry per character, so the passes between the stops cause no repeats.
    EXPECT_EQ(logged("Queen"), 3);
}

TEST_F(WardrobeSceneTest, TheCupboardsPageWithinTheirEnds) {
    run("tap Previous\nframes 2\n");
    EXPECT_TRUE(find(kContent + "Cupboard1").activeSelf());
    run("tap Next\ntap Next\ntap Next\nframes 2\n");
    EXPECT_TRUE(find(kContent + "Cupboard3").activeSelf());
    EXPECT_FALSE(find(kContent + "Cupboard2").activeSelf());
    EXPECT_FALSE(find(kContent + "Cupboard1").activeSelf());
    run("tap Previous\nframes 2\n");
    EXPECT_TRUE(find(kContent + "Cupboard2").activeSelf());
    EXPECT_FALSE(find(kContent + "Cupboard3").activeSelf());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeSceneTest, SocksLetGoOverTheGarmentsStayOnTopAndComeUpAgain) {
    // No shelves on the garments' page: the socks stay where they were let go, over a shirt.
    std::string shirt = garment(1, "boy", "Shirt");
    run("drag Socks to " + shirt + "\nframes 3\n");
    ASSERT_TRUE(exists("Canvas/ClothesLine/Socks"));
    Vec2 press = screenCentre(shirt);
    finger().down(press);
    EXPECT_EQ(engine->pointer().receiver(), &find("Canvas/front/Socks"));  // the socks came up, not the shirt
    finger().up(press);
    engine->runFrames(1);
    run("drag Canvas/ClothesLine/Socks to Canvas/Room/girl\nframes 3\n");
    EXPECT_NEAR(screenCentre("Canvas/ClothesLine/Socks").x, screenCentre("Canvas/Room/girl").x, 1.0f);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeSceneTest, TheShelvesTakeTheLinesThingsAndGiveThemBack) {
    run("tap Next\ntap Next\nframes 2\ndrag Gloves to " + kContent + "Cupboard3/MiddleShelf\nframes 3\n");
    ASSERT_TRUE(exists(kContent + "Cupboard3/Inside/Gloves"));
    run("tap Previous\nframes 2\n");
    EXPECT_FALSE(find(kContent + "Cupboard3/Inside/Gloves").activeInHierarchy());
    run("tap Next\nframes 3\n");  // back on the shelves: still there, still taken
    ASSERT_TRUE(exists(kContent + "Cupboard3/Inside/Gloves"));
    run("drag " + kContent + "Cupboard3/Inside/Gloves to Canvas/Room/boy\nframes 3\n");
    EXPECT_TRUE(exists("Canvas/ClothesLine/Gloves"));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// What is put on the shelves stands on the board it was put on, in front of
// the shelves' picture, beside what is there already: not where the finger let
// it go, over the boards. The boards' tops lie 250, 500 and 728 units below the
// shelves' top (380 above their centre).
TEST_F(WardrobeSceneTest, ThingsPutOnTheShelvesStandOnTheirBoards) {
    const std::string shelves = kContent + "Cupboard3";
    run("tap Next\nframes 2\ntap Next\nframes 2\n");
    struct Put {
        const char* thing;
        Vec2 at;      // where it is let go, from the shelves' centre
        float board;  // the top of the board it stands on, below the shelves' top
    };
    const Put puts[] = {{"Socks", {-150, 200}, 250}, {"Hat", {100, -40}, 500}, {"Scarf", {-60, -230}, 728},
                        {"Gloves", {-40, -250}, 728}};
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    const RectTransform& inside = find(shelves + "/Inside").transform();
    for (const Put& p : puts) {
        Vec2 to = cam.worldToScreen(inside.localToWorld().apply(p.at));
        finger().drag(screenCentre(std::string("Canvas/ClothesLine/") + p.thing), to);
        engine->runFrames(3);
    }
    std::vector<Rect> boxes;
    for (const Put& p : puts) {
        SCOPED_TRACE(p.thing);
        ASSERT_TRUE(exists(shelves + "/Inside/" + p.thing));
        const RectTransform& t = find(shelves + "/Inside/" + p.thing).transform();
        Rect r = t.rect();
        Vec2 at = t.localPosition();
        EXPECT_NEAR(at.y + r.y, 380 - p.board, 0.5f) << "on its board";
        EXPECT_GE(at.x + r.x, -290) << "inside the shelves";
        EXPECT_LE(at.x + r.x + r.width, 290) << "inside the shelves";
        boxes.push_back({at.x + r.x, at.y + r.y, r.width, r.height});
    }
    EXPECT_LE(boxes[3].x - (boxes[2].x + boxes[2].width), 40) << "the gloves beside the scarf";
    EXPECT_GE(std::fabs(boxes[3].x - boxes[2].x), boxes[2].width) << "not over it";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeSceneTest, ThingsLetGoOverTheRoomsButtonsGlideOffThem) {
    for (const char* button : {"Canvas/CupboardButtons/Next", "Canvas/Lamp", "Canvas/Costume"}) {
        run(std::string("drag Gloves to ") + button + "\nwait 0.4\n");
        finger().down(screenCentre(button));
        EXPECT_EQ(engine->pointer().receiver(), &find(button)) << "the gloves cover " << button;
        finger().up(screenCentre(button));
        engine->runFrames(1);
    }
    EXPECT_TRUE(find(kContent + "Cupboard2").activeSelf());
    EXPECT_EQ(sound("CostumeBtn").starts(), 1);
}

TEST_F(WardrobeSceneTest, LeavingWithAGarmentInHandEndsTheCarryQuietly) {
    Vec2 at = screenCentre(garment(1, "girl", "Pant"));
    finger().down(at);
    finger().move(at + Vec2{200, -100});
    engine->scenes().loadNow(2);
    engine->runFrames(2);
    // The move and the release come in one frame, as a quick lift reaches the game.
    engine->pointer().push({PointerAction::Move, at + Vec2{300, -100}});
    engine->pointer().push({PointerAction::Up, at + Vec2{300, -100}});
    engine->runFrames(2);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level_2");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// ---- at every screen shape ------------------------------------------------------------------

struct Shape {
    int w, h;
};
// Googletest finds this by argument lookup, so it must stay in Shape's namespace. Without it a
// failing parameter would be printed as raw bytes.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

// Derived from RealSceneTest and not from WardrobeSceneTest, whose SetUp would open the scene
// before the test could choose the window size.
class WardrobeShapes : public RealSceneTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(WardrobeShapes, AGarmentDressesAndGoesHomeWhateverTheWindow) {
    open("Level_3", {.width = GetParam().w, .height = GetParam().h});
    run("tap Next\nframes 2\n");
    std::string path = kContent + "Cupboard2/queen/Pant";
    Vec3 home = find(path).transform().worldPosition();
    Vec2 from = screenCentre(path), to = screenCentre("Canvas/Room/women/pant");
    finger().down(from);
    finger().moveAlong(from, to, 10);
    engine->runFrames(3);
    EXPECT_EQ(find("Canvas/front/Pant").getComponent<BoxCollider2D>()->isEnabled(), true);
    finger().up(to);
    engine->runFrames(19);
    EXPECT_EQ(find("Canvas/Room/women/pant").getComponent<Image>()->sprite, "pictures/level3_pant_queen.svg");
    EXPECT_NEAR(find(path).transform().worldPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(find(path).transform().worldPosition().y, home.y, 1e-3f);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// No name generator is given, so the cases are numbered from 0 in this order and the size appears
// only as the printed parameter.
INSTANTIATE_TEST_SUITE_P(Windows, WardrobeShapes,
                         ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{1680, 720}, Shape{720, 720},
                                           Shape{2340, 1080}));

}  // namespace
}  // namespace pr::test
