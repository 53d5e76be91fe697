// The wardrobe's garments on a small dressing room: a scroll list of sections
// by owner, characters with their clothing slots and royal extras, real
// pointer drags, real physics under the game's own collision matrix (a held,
// kinematic garment against the slots' static triggers) and the real log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "audio/AudioManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "reactions/CupboardsthingsDrg.h"
#include "support/DragFixture.h"

namespace pr::test {
namespace {

// Tolerance for positions and sizes that should come back unchanged. The window-change test uses a
// looser 1e-3, because it rebuilds its expected position from the canvas scale.
constexpr float kEps = 1e-4f;
// The log lines that count as shirt lines. shirtLines matches whole lines against this list, so a
// log text missing here is dropped without notice and a test expecting it would see too few
// entries.
const char* kLines[] = {"agedFeMale", "agedMale", "Boy", "Girl", "Male", "Women", "King", "Queen"};

// Keeps just the tags and the collision matrix of the real project file, so the garments meet the
// slots under the game's own layer rules while the scene itself is built by startRoom.
json gameProject() {
    std::ifstream in(std::string(PLAYROOM_SOURCE_ASSETS) + "/project.json");
    json p = json::parse(in);
    return {{"tags", p["tags"]}, {"collisionMatrix", p["collisionMatrix"]}};
}

json rectAt(Vec2 pos, Vec2 size) { return {{"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {size.x, size.y}}}; }
json trigger(Vec2 size) { return {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", true}}; }

/// A slot of `pictures` children, picture `shown` the one showing.
json pictureSlot(const std::string& name, Vec2 pos, Vec2 size, int shown, int pictures = 8) {
    // One child per picture, with a single one active as long as `shown` is below `pictures`. The
    // index of a child is its picture number, which is what shown() reports later.
    json kids = json::array();
    for (int i = 0; i < pictures; ++i) kids.push_back(obj("P" + std::to_string(i), {{"active", i == shown}}));
    return obj(name, {{"rect", rectAt(pos, size)}, {"components", {trigger(size)}}, {"children", kids}});
}

/// A character of 200 x 400 with a shirt, a pant and a shoes slot (each left out when its flag is off).
json character(const std::string& name, float x, int shown, bool shirt = true, bool pant = true, int shoePictures = 8) {
    // The slots leave gaps, so a garment can rest on one alone: the shirt slot spans y 20 to 140,
    // the pant slot -110 to -10 and the shoes slot -195 to -145, measured from the character's
    // centre. Passing 0 as `shoePictures` leaves the shoes slot out.
    json slots = json::array();
    if (shirt) slots.push_back(pictureSlot("shirt", {0, 80}, {160, 120}, shown));
    if (pant)
        slots.push_back(obj("pant", {{"rect", rectAt({0, -60}, {120, 100})},
                                     {"components", {{{"type", "Image"}, {"sprite", "emoji:👖"}}, trigger({120, 100})}}}));
    if (shoePictures) slots.push_back(pictureSlot("shoes", {0, -170}, {160, 50}, shown, shoePictures));
    return obj(name, {{"rect", rectAt({x, 0}, {200, 400})}, {"children", slots}});
}

// Which of K0..K7 and Q0..Q7 start switched on. A test turns an entry off beforehand when it needs
// to see it being switched on.
struct Extras {
    bool king[8] = {true, true, true, true, true, true, true, true};
    bool queen[8] = {true, true, true, true, true, true, true, true};
};

// A test calls startRoom once, then either dress for a whole trip or carry followed by letGo when
// it has to look at the garment while it is held. The results are read back from the scene and the
// log through shown, extra and shirtLines.
class WardrobeTest : public DragTest {
protected:
    // The position in this list also picks the sprites in startRoom, so a new owner needs a
    // fifth-and-later entry in both `emoji` and `pants`, or the lookup runs past their end.
    const std::vector<std::string> owners = {"male", "king", "boy", "queen", "stranger"};

    /// Sections male, king, boy, queen and "stranger" (no owner), each with a Shirt, a Pant and Shoes;
    /// the characters "men", "queen", "robot" (no character of the table) and "boy" in a row,
    /// "legs" (a pant slot alone) below them, and the extras K0..K7, Q0..Q7.
    void startRoom(const Extras& extras = {}, json more = json::array()) {
        // The two lists hold scene paths, not objects. Entry i of kingAppr points at Ki and entry
        // i of queenAppr at Qi, so an entry number in a test means the same index in both.
        json kingAppr = json::array(), queenAppr = json::array(), marks = json::array();
        for (int i = 0; i < 8; ++i) {
            marks.push_back(obj("K" + std::to_string(i), {{"active", extras.king[i]}}));
            marks.push_back(obj("Q" + std::to_string(i), {{"active", extras.queen[i]}}));
            kingAppr.push_back("Canvas/Extras/K" + std::to_string(i));
            queenAppr.push_back("Canvas/Extras/Q" + std::to_string(i));
        }
        const char* emoji[] = {"emoji:👔", "emoji:👑", "emoji:👕", "emoji:👗", "emoji:🥼"};
        const char* pants[] = {"emoji:👖", "emoji:🩳", "emoji:🩲", "emoji:👘", "emoji:🩱"};
        json sections = json::array();
        for (size_t s = 0; s < owners.size(); ++s) {
            json garments = json::array();
            const char* tags[] = {"shirt", "pant", "shoes"};
            for (int g = 0; g < 3; ++g) {
                // The garment component gets its scroll list and extras by path. Tests that need a
                // garment with a list left out build their own and pass it in through `more`.
                json drg = {{"type", "CupboardsthingsDrg"}, {"scroller", "Canvas/Scroll View"},
                            {"kingAppr", kingAppr}, {"queenAppr", queenAppr}};
                // Shirt and shoes share a section's sprite, but each section's pant has its own,
                // so a copied pant picture tells which section it came from: king is index 1 and
                // stranger index 4.
                std::string sprite = g == 1 ? pants[s] : emoji[s];
                // The three garments lie at x -170, 0 and 170 in their section. The window-change
                // test relies on the 170 of the shoes.
                garments.push_back(obj(g == 0 ? "Shirt" : g == 1 ? "Pant" : "Shoes",
                                       {{"tag", tags[g]}, {"layer", "item"}, {"rect", rectAt({-170.0f + 170 * g, 0}, {150, 150})},
                                        {"components", {{{"type", "Image"}, {"sprite", sprite}}, drg}}}));
            }
            // Sections are 160 high and 170 apart, at y 400, 230, 60, -110 and -280, so neighbours
            // do not overlap and a press on a garment's centre hits that garment alone.
            sections.push_back(obj(owners[s], {{"rect", rectAt({0, 400 - 170.0f * s}, {500, 160})}, {"children", garments}}));
        }
        json content = obj("Content", {{"rect", rectAt({0, 0}, {520, 1000})}, {"children", sections}});
        json kids = json::array(
            {obj("Scroll View", {{"rect", rectAt({-650, 0}, {520, 1000})},
                                 {"components", {{{"type", "Image"}, {"color", "#eeeeee"}},
                                                 {{"type", "ScrollRect"}, {"content", "Canvas/Scroll View/Content"}}}},
                                 {"children", {content}}}),
             character("men", -150, 0), character("queen", 150, 7), character("robot", 450, 1),
             character("boy", 750, 3), obj("Low", {{"rect", rectAt({300, -330}, {10, 10})}, {"children", {character("legs", 0, 0, false, true, 0)}}}),
             obj("Extras", {{"children", marks}}), obj("Sky", {{"rect", rectAt({0, 330}, {10, 10})}})});
        // Extra objects become direct children of the canvas, so a test reaches them as
        // "Canvas/<name>" and places them in the same units as the characters.
        for (auto& m : more) kids.push_back(m);
        start({scene("Level_3", json::array({registry(), canvas(kids)}))}, gameProject());
        frames(2);
    }

    // The path holds only while the garment is at home. During a drag it sits under
    // "Canvas/front", so look it up there or keep a reference taken before the pick-up.
    std::string garment(const std::string& owner, const std::string& kind) const {
        return "Canvas/Scroll View/Content/" + owner + "/" + kind;
    }
    /// Presses on the garment and carries it through `stops` (holding two frames at each); stays held.
    void carry(const std::string& path, const std::vector<Vec2>& stops) {
        Vec2 at = screenCentre(path);
        finger().down(at);
        for (Vec2 to : stops) {
            // The pointer travels from the previous stop to the next one instead of jumping, so
            // slots lying between two stops are crossed as well. The frames after it give the
            // physics time to report the contact.
            finger().moveAlong(at, to);
            frames(2);
            at = to;
        }
        // Remembered so that letGo releases where the pointer already is. With no stops this is
        // the point of the press.
        last_ = at;
    }
    void letGo() { finger().up(last_); frames(2); }
    /// Window pixels above `path`, clear of every character's slots.
    Vec2 above(const std::string& path) const { return {screenCentre(path).x, screenCentre("Canvas/Sky").y}; }
    /// Carries the garment up, over to each slot in turn and down onto it, then lets go.
    void dressFrom(const std::string& path, const std::vector<std::string>& slots) {
        std::vector<Vec2> stops{above(path)};
        for (const auto& s : slots) {
            stops.push_back(above(s));
            // Going down to a lower slot passes the ones above it: shoes on their way to the men's
            // shoes slot cross the shirt and pant slots first, which must stay as they were.
            stops.push_back(screenCentre(s));
            stops.push_back(above(s));
        }
        // The last stop is above the last slot, so the release happens clear of it. Whatever
        // changed was put on while the garment was still held.
        carry(path, stops);
        letGo();
    }
    void dress(const std::string& owner, const std::string& kind, const std::vector<std::string>& slots) {
        dressFrom(garment(owner, kind), slots);
    }

    /// Which pictures of a slot are showing.
    std::vector<int> shown(const std::string& slot) const {
        // Indices come out in ascending order. An empty result means that no picture is on, which
        // is how a step that broke off halfway shows itself.
        std::vector<int> out;
        GameObject& s = find(slot);
        for (int i = 0; i < s.childCount(); ++i)
            if (s.child(i).activeSelf()) out.push_back(i);
        return out;
    }
    bool extra(char kind, int entry) const { return find(std::string("Canvas/Extras/") + kind + std::to_string(entry)).activeSelf(); }
    // Keeps order and repeats, and the log is not emptied between drags, so a test sees the lines
    // of all its drags so far. Other info lines are skipped.
    std::vector<std::string> shirtLines() const {
        std::vector<std::string> out;
        for (const auto& l : infos())
            if (std::find(std::begin(kLines), std::end(kLines), l) != std::end(kLines)) out.push_back(l);
        return out;
    }

private:
    Vec2 last_;
};

// ---- one shirt over one character -----------------------------------------------------------

struct ShirtCase {
    const char* owner;
    const char* character;
    int picture;       // the slot picture that shows afterwards
    int entry;         // the extras entry of the character, -1 for none
    // The expected state of the K and Q objects at `entry`. With entry -1 no index matches, so
    // these two are not used and all sixteen extras must stay as they began.
    bool kingAfter, queenAfter;
    const char* line;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct. A
// failing case is then named as "king over queen" instead of a dump of bytes.
void PrintTo(const ShirtCase& c, std::ostream* os) { *os << c.owner << " over " << c.character; }

class ShirtTest : public WardrobeTest, public ::testing::WithParamInterface<ShirtCase> {};

TEST_P(ShirtTest, TheSlotShowsTheOwnersShirtAndTheExtrasFollow) {
    const ShirtCase& c = GetParam();
    Extras extras;  // the character's entry starts the other way round, so every switch shows
    if (c.entry >= 0) {
        // For the king's shirt over the queen, K5 must end on and Q5 off, so they start off and
        // on. Without this, an extra that was never touched could pass as switched.
        extras.king[c.entry] = !c.kingAfter;
        extras.queen[c.entry] = !c.queenAfter;
    }
    startRoom(extras);
    std::string slot = std::string("Canvas/") + c.character + "/shirt";
    std::string path = garment(c.owner, "Shirt");
    // The carry ends on the slot without a release, so the checks up to letGo describe a garment
    // still in hand.
    carry(path, {above(path), above(slot), screenCentre(slot)});
    // Dressed while still held: the carried garment met the slot's trigger.
    EXPECT_EQ(find("Canvas/front/Shirt").getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    EXPECT_EQ(shown(slot), std::vector<int>{c.picture});
    // All eight entries of both lists are compared, so switching a neighbour's entry by mistake
    // fails as well.
    for (int e = 0; e < 8; ++e) {
        bool kingWas = extras.king[e], queenWas = extras.queen[e];
        EXPECT_EQ(extra('K', e), e == c.entry ? c.kingAfter : kingWas) << "kingAppr " << e;
        EXPECT_EQ(extra('Q', e), e == c.entry ? c.queenAfter : queenWas) << "queenAppr " << e;
    }
    // Exactly one line, although the shirt rests on the slot for two frames: the slot is dressed
    // on contact and not again in each frame.
    EXPECT_EQ(shirtLines(), std::vector<std::string>{c.line});
    letGo();
    // The character's shoes and pant were not touched.
    EXPECT_EQ(find(std::string("Canvas/") + c.character + "/pant").getComponent<Image>()->sprite, "emoji:👖");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// A king's shirt turns the K entry on and the Q entry off, a queen's does the reverse, and the
// other owners turn both off. The robot has no entry but still gets the picture and the line.
// Owner and character together form the test name, so each pair may appear once.
INSTANTIATE_TEST_SUITE_P(
    Owners, ShirtTest,
    ::testing::Values(ShirtCase{"male", "men", 4, 6, false, false, "Male"},
                      ShirtCase{"king", "queen", 6, 5, true, false, "King"},
                      ShirtCase{"queen", "men", 7, 6, false, true, "Queen"},
                      ShirtCase{"boy", "boy", 2, 2, false, false, "Boy"},
                      ShirtCase{"king", "robot", 6, -1, false, false, "King"},
                      ShirtCase{"queen", "robot", 7, -1, false, false, "Queen"}),
    [](const auto& info) { return std::string(info.param.owner) + "_over_" + info.param.character; });

// ---- several garments, several characters -------------------------------------------------

TEST_F(WardrobeTest, ABoysShirtAfterAKingsTakesTheQueensExtrasOff) {
    Extras extras;
    // K5 starts off so that the king's shirt visibly turns it on. The boy's shirt must then turn
    // it off again, while Q5 has been off since the first shirt.
    extras.king[5] = false;
    startRoom(extras);
    dress("king", "Shirt", {"Canvas/queen/shirt"});
    EXPECT_TRUE(extra('K', 5));
    EXPECT_FALSE(extra('Q', 5));
    dress("boy", "Shirt", {"Canvas/queen/shirt"});
    EXPECT_EQ(shown("Canvas/queen/shirt"), std::vector<int>{2});
    EXPECT_FALSE(extra('K', 5));
    EXPECT_FALSE(extra('Q', 5));
    EXPECT_EQ(shirtLines(), (std::vector<std::string>{"King", "Boy"}));
}

TEST_F(WardrobeTest, ShoesChangeOnlyTheShoesAndNeverTheExtras) {
    Extras extras;
    extras.king[6] = false;  // a king's shirt would switch K6 on and Q6 off
    startRoom(extras);
    dress("queen", "Shoes", {"Canvas/boy/shoes"});
    dress("king", "Shoes", {"Canvas/men/shoes"});
    EXPECT_EQ(shown("Canvas/men/shoes"), std::vector<int>{6});
    EXPECT_EQ(shown("Canvas/boy/shoes"), std::vector<int>{7});
    // The shoes crossed both shirt slots on their way down, so these are still the pictures the
    // characters were given in startRoom.
    EXPECT_EQ(shown("Canvas/men/shirt"), std::vector<int>{0});
    EXPECT_EQ(shown("Canvas/boy/shirt"), std::vector<int>{3});
    EXPECT_FALSE(extra('K', 6));
    EXPECT_TRUE(extra('Q', 6));
    EXPECT_TRUE(extra('K', 2));
    EXPECT_TRUE(shirtLines().empty());
}

TEST_F(WardrobeTest, APantCopiesItsPictureWhateverItsSectionAndAShirtLeavesThePantAlone) {
    startRoom();
    // The stranger's section has no owner, yet its pant works, because a pant passes on its own
    // sprite and needs no picture number.
    dress("stranger", "Pant", {"Canvas/queen/pant"});
    EXPECT_EQ(find("Canvas/queen/pant").getComponent<Image>()->sprite, "emoji:🩱");
    dress("king", "Pant", {"Canvas/men/pant"});
    EXPECT_EQ(find("Canvas/men/pant").getComponent<Image>()->sprite, "emoji:🩳");
    // A shirt carried onto a pant slot alone (the legs have no shirt slot) changes nothing.
    dress("boy", "Shirt", {"Canvas/Low/legs/pant"});
    EXPECT_EQ(find("Canvas/Low/legs/pant").getComponent<Image>()->sprite, "emoji:👖");
    EXPECT_TRUE(shirtLines().empty());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeTest, AGarmentOfNoOwnerDressesNobody) {
    startRoom();
    dress("stranger", "Shirt", {"Canvas/men/shirt"});
    dress("stranger", "Shoes", {"Canvas/men/shoes"});
    EXPECT_EQ(shown("Canvas/men/shirt"), std::vector<int>{0});
    EXPECT_EQ(shown("Canvas/men/shoes"), std::vector<int>{0});
    for (int e = 0; e < 8; ++e) EXPECT_TRUE(extra('K', e) && extra('Q', e));
    EXPECT_TRUE(shirtLines().empty());
    // An unknown owner is an ordinary case that is passed over, not a fault, so nothing may reach
    // the error log.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeTest, OneDragDressesEveryCharacterItCrosses) {
    startRoom();
    // The four shirt slots lie at the same height, so the straight moves run through each of them.
    // The queen stands between the men and the robot and is crossed without being a stop.
    carry(garment("queen", "Shirt"), {screenCentre("Canvas/men/shirt"), screenCentre("Canvas/robot/shirt"),
                                      screenCentre("Canvas/boy/shirt")});
    letGo();
    for (const char* who : {"men", "robot", "boy"})
        EXPECT_EQ(shown(std::string("Canvas/") + who + "/shirt"), std::vector<int>{7}) << who;
    EXPECT_EQ(shown("Canvas/queen/shirt"), std::vector<int>{7});  // crossed on the way: it was the queen's already
    EXPECT_TRUE(extra('Q', 6) && extra('Q', 2));
    EXPECT_FALSE(extra('K', 6) || extra('K', 2));
    // Four lines for three stops: the queen's slot writes one too, even though its picture was
    // already 7.
    EXPECT_EQ(shirtLines(), (std::vector<std::string>{"Queen", "Queen", "Queen", "Queen"}));
}

// ---- the carry and the way home ------------------------------------------------------------

TEST_F(WardrobeTest, AHeldGarmentKeepsItsColliderOnAndTheListStill) {
    startRoom();
    std::string path = garment("king", "Shirt");
    // The object is moved to another parent and back, not rebuilt, so this reference stays good
    // through the whole drag while its path changes.
    GameObject& shirt = find(path);
    Vec3 home = shirt.transform().worldPosition();
    Vec3 scale = shirt.transform().localScale();
    EXPECT_EQ(shirt.getComponent<BoxCollider2D>(), nullptr);  // none before the first pick-up
    EXPECT_EQ(shirt.getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    carry(path, {screenCentre("Canvas/Low/legs/pant")});
    ASSERT_EQ(shirt.parent(), &find("Canvas/front"));
    auto* box = shirt.getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEnabled());
    // The box is a quarter of the garment's width and half its height, 37.5 by 75 for a rect of
    // 150, so the garment must be well over a slot before it counts.
    EXPECT_NEAR(box->size().x, 150 * 0.25f, kEps);
    EXPECT_NEAR(box->size().y, 150 * 0.5f, kEps);
    EXPECT_FALSE(find("Canvas/Scroll View").getComponent<ScrollRect>()->isEnabled());
    EXPECT_EQ(find("Registry").getComponent<AudioManager>()->sounds[2].source->starts(), 1);  // "Click"
    letGo();
    EXPECT_EQ(shirt.parent(), &find("Canvas/Scroll View/Content/king"));
    // The shirt comes back as the last child, although it was the first of its section. Tests
    // should find garments by name and not by child index.
    EXPECT_EQ(shirt.parent()->children().back().get(), &shirt);
    Vec3 now = shirt.transform().worldPosition();
    EXPECT_NEAR(now.x, home.x, kEps);
    EXPECT_NEAR(now.y, home.y, kEps);
    EXPECT_EQ(shirt.transform().localScale(), scale);
    // The collider made at the first pick-up stays on at home, so a garment that has been held
    // once differs from one that never was.
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(shirt.getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    EXPECT_TRUE(find("Canvas/Scroll View").getComponent<ScrollRect>()->isEnabled());
    frames(30);  // it stays home: nothing glides or drifts it away
    EXPECT_NEAR(shirt.transform().worldPosition().x, home.x, kEps);
    EXPECT_NEAR(shirt.transform().worldPosition().y, home.y, kEps);
}

TEST_F(WardrobeTest, AGarmentLetGoOverTwoCharactersDressesBothAndGoesHome) {
    // Two characters standing close enough for one shirt to cover both slots.
    startRoom({}, json::array({obj("Pair", {{"rect", rectAt({350, -300}, {10, 10})},
                                            {"children", {character("girl", -45, 0), character("women", 45, 0)}}})}));
    // The slots are 160 wide and their centres 90 apart, so they overlap from x 315 to 385 and the
    // midpoint at 350 lies inside both.
    Vec2 between = (screenCentre("Canvas/Pair/girl/shirt") + screenCentre("Canvas/Pair/women/shirt")) * 0.5f;
    Vec3 home = find(garment("male", "Shirt")).transform().worldPosition();
    std::string path = garment("male", "Shirt");
    // The way down at x 350 passes the robot's shirt slot, which begins at 370. Moving the pair to
    // the right could dress the robot too and add a third line.
    carry(path, {above(path), {between.x, above(path).y}, between});
    letGo();
    EXPECT_EQ(shown("Canvas/Pair/girl/shirt"), std::vector<int>{4});
    EXPECT_EQ(shown("Canvas/Pair/women/shirt"), std::vector<int>{4});
    EXPECT_FALSE(extra('K', 3) || extra('Q', 3) || extra('K', 7) || extra('Q', 7));
    GameObject& shirt = find(garment("male", "Shirt"));
    EXPECT_NEAR(shirt.transform().worldPosition().x, home.x, kEps);
    EXPECT_EQ(shirtLines(), (std::vector<std::string>{"Male", "Male"}));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(WardrobeTest, AGarmentLyingOverASlotBeforeItWasEverHeldDressesNobody) {
    // A shirt placed in the scene right on a character's slot: no collider until it is picked up.
    json drg = {{"type", "CupboardsthingsDrg"}, {"scroller", "Canvas/Scroll View"}};
    // The parent is named "king" and sits at the centre of the men's shirt slot, so the stray
    // shirt has a valid owner and full overlap. Only the lack of a collider keeps picture 0
    // showing.
    startRoom({}, json::array({obj("king", {{"rect", rectAt({-150, 80}, {10, 10})},
                                            {"children", {obj("Stray", {{"tag", "shirt"}, {"layer", "item"},
                                                                        {"rect", rectAt({0, 0}, {150, 150})},
                                                                        {"components", {{{"type", "Image"}}, drg}}})}}})}));
    frames(10);
    EXPECT_EQ(shown("Canvas/men/shirt"), std::vector<int>{0});
    EXPECT_TRUE(shirtLines().empty());
}

TEST_F(WardrobeTest, AGarmentHeldWhileTheWindowChangesGoesHomeToItsSection) {
    startRoom();
    std::string path = garment("boy", "Shoes");
    carry(path, {screenCentre("Canvas/Low/legs/pant")});
    engine->setWindowSize(1024, 768);
    frames(2);
    // Read after the resize, because the new window changes the canvas scale and with it the world
    // positions. A position noted before would no longer be the right home.
    Vec3 section = find("Canvas/Scroll View/Content/boy").transform().worldPosition();
    // Releases at the garment's present place instead of through letGo, whose remembered point is
    // in the pixels of the old window.
    finger().up(screenCentre("Canvas/front/Shoes"));
    frames(20);
    GameObject& shoes = find(path);
    // Where it lay in its section (170 canvas units right of the section's centre), in the new window.
    Vec3 now = shoes.transform().worldPosition();
    // World units per canvas unit in the new window, which turns the 170 canvas units into the
    // distance expected below.
    float unit = find("Canvas").transform().localScale().x;
    EXPECT_NEAR(now.x, section.x + 170 * unit, 1e-3f);
    EXPECT_NEAR(now.y, section.y, 1e-3f);
}

// ---- scene faults: each ends one step, the garment still comes home ----------------------

TEST_F(WardrobeTest, ASlotOfTooFewPicturesEndsTheStepAndTheGarmentStillComesHome) {
    startRoom({}, json::array({obj("Short", {{"rect", rectAt({450, -300}, {10, 10})},
                                             {"children", {character("girl", 0, 0, false, false, 5)}}})}));
    Vec3 home = find(garment("king", "Shoes")).transform().worldPosition();
    // The king's shoes need picture 6, but this slot has only 0 to 4. On the way down they also
    // cross the robot's shoes slot, whose eight pictures can take them, so the one error comes
    // from the short slot.
    dress("king", "Shoes", {"Canvas/Short/girl/shoes"});
    EXPECT_EQ(shown("Canvas/Short/girl/shoes"), std::vector<int>{});  // pictures 0 to 4 switched off, then the fault
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("CupboardsthingsDrg"), std::string::npos) << errors()[0];
    EXPECT_NEAR(find(garment("king", "Shoes")).transform().worldPosition().x, home.x, kEps);
}

TEST_F(WardrobeTest, AShirtWithoutExtrasListsStillShowsOnTheSlotButWritesNoLine) {
    // Both extras lists are left out altogether here, while MissingExtrasTest passes an empty list
    // for the absent one.
    json drg = {{"type", "CupboardsthingsDrg"}, {"scroller", "Canvas/Scroll View"}};
    startRoom({}, json::array({obj("Rack", {{"rect", rectAt({-300, -400}, {10, 10})},
                                            {"children", {obj("king", {{"rect", rectAt({0, 0}, {10, 10})},
                                                                       {"children", {obj("Bare", {{"tag", "shirt"}, {"layer", "item"},
                                                                                                  {"rect", rectAt({0, 0}, {150, 150})},
                                                                                                  {"components", {{{"type", "Image"}}, drg}}})}}})}}})}));
    dressFrom("Canvas/Rack/king/Bare", {"Canvas/boy/shirt"});
    // The picture is set before the extras are looked up, so the king's 6 already shows when the
    // missing list ends the step, and the log line after it is never reached.
    EXPECT_EQ(shown("Canvas/boy/shirt"), std::vector<int>{6});
    EXPECT_TRUE(extra('K', 2) && extra('Q', 2));
    EXPECT_TRUE(shirtLines().empty());
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("kingAppr"), std::string::npos) << errors()[0];
}

struct MissingCase {
    const char* owner;
    bool kingList, queenList;  // which extras list the garment has
    bool kingBefore, queenBefore;  // the boy's entry (2)
    bool kingAfter, queenAfter;
    // Text the error must contain: the name of the list whose entry was needed first and was not
    // there.
    const char* missing;
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.owner << " without " << c.missing; }

class MissingExtrasTest : public WardrobeTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingExtrasTest, WhatWasPutOnBeforeTheMissingEntryStays) {
    const MissingCase& c = GetParam();
    // A list that the case leaves out stays empty, so entry 2 does not exist in it. The other list
    // is complete, which shows how far the step got.
    json kings = json::array(), queens = json::array();
    for (int i = 0; i < 8; ++i) {
        if (c.kingList) kings.push_back("Canvas/Extras/K" + std::to_string(i));
        if (c.queenList) queens.push_back("Canvas/Extras/Q" + std::to_string(i));
    }
    json drg = {{"type", "CupboardsthingsDrg"}, {"scroller", "Canvas/Scroll View"}, {"kingAppr", kings}, {"queenAppr", queens}};
    Extras extras;
    extras.king[2] = c.kingBefore;
    extras.queen[2] = c.queenBefore;
    startRoom(extras, json::array({obj("Rack", {{"rect", rectAt({-300, -400}, {10, 10})},
                                            {"children", {obj(c.owner, {{"rect", rectAt({0, 0}, {10, 10})},
                                                                        {"children", {obj("Odd", {{"tag", "shirt"}, {"layer", "item"},
                                                                                                  {"rect", rectAt({0, 0}, {150, 150})},
                                                                                                  {"components", {{{"type", "Image"}}, drg}}})}}})}}})}));
    dressFrom(std::string("Canvas/Rack/") + c.owner + "/Odd", {"Canvas/boy/shirt"});
    // The entry handled before the fault keeps its new state, and the one after it keeps its old
    // state. For the boy, K2 goes from on to off, then the missing queen entry stops the step and
    // Q2 stays on.
    EXPECT_EQ(extra('K', 2), c.kingAfter);
    EXPECT_EQ(extra('Q', 2), c.queenAfter);
    EXPECT_TRUE(shirtLines().empty());  // the line comes after the extras
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find(c.missing), std::string::npos) << errors()[0];
}

// The cases pin the order of the two switches: a king's or boy's shirt handles the king entry
// first, a queen's shirt the queen entry. In the last case the queen entry is missing at once, so
// K2 is never reached and stays on.
INSTANTIATE_TEST_SUITE_P(Orders, MissingExtrasTest,
                         ::testing::Values(MissingCase{"king", true, false, false, false, true, false, "queenAppr"},
                                           MissingCase{"queen", false, true, false, false, false, true, "kingAppr"},
                                           MissingCase{"boy", true, false, true, true, false, true, "queenAppr"},
                                           MissingCase{"queen", true, false, true, false, true, false, "queenAppr"}),
                         [](const auto& info) { return std::string(info.param.owner) + "_without_" + info.param.missing; });

}  // namespace
}  // namespace pr::test
