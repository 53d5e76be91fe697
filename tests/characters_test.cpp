// The character figures, the horse and its seat, and the room's buttons, on
// fixture scenes played through the real pointer router, real physics under
// the game's own collision matrix, and the real mixer state.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "audio/AudioManager.h"
#include "characters/HorseDrag.h"
#include "characters/HorseSeatDrag.h"
#include "characters/PlayerDrag.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "reactions/ButtonHandler.h"
#include "reactions/SwitchingGameObjectsHandler.h"
#include "support/DragFixture.h"

namespace pr::test {
namespace {

// Tolerance for positions, scales, angles and volumes that went through float arithmetic.
constexpr float kEps = 1e-3f;

// Each name becomes one sound of the fixture's registry. src() throws for a name that is not
// listed here.
const char* kSounds[] = {"Music", "drop", "Click", "Female1", "Female2", "Female3", "Male1", "Male2", "Male3",
                         "Piano", "Sittar", "Tabla", "Swing", "HorseSnor", "HorseFoot", "Fire", "CandleOn",
                         "CandleOff"};
// Also decides what plays on awake: soundRegistry() starts these loops with the scene, except
// Swing and Fire.
bool isLoop(const std::string& n) { return n == "Music" || n == "Piano" || n == "Sittar" || n == "Tabla" || n == "Swing" || n == "Fire"; }

/// The game's own tags and collision matrix, so the fixtures meet exactly what the room does.
json gameProject() {
    // If the file is missing, json::parse throws and the test fails at once; it cannot run on with
    // an empty matrix.
    std::ifstream in(std::string(PLAYROOM_SOURCE_ASSETS) + "/project.json");
    json p = json::parse(in);
    // Only these two parts are taken over.
    return {{"tags", p["tags"]}, {"collisionMatrix", p["collisionMatrix"]}};
}

// Position and size are in canvas units, with y pointing up and the position relative to the
// parent.
json rectAt(Vec2 pos, Vec2 size) { return {{"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {size.x, size.y}}}; }

/// A trigger the figures meet (layer "UI"): a seat, bed, panel, instrument or the background.
json place(const std::string& name, const std::string& tag, Vec2 pos, Vec2 size, json children = json::array(),
           json comps = json::array()) {
    // The collider has the size of the rect, and as a trigger it reports contacts without blocking
    // the figure. `comps` is a copy, so adding to it leaves the caller's list alone.
    comps.push_back({{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", true}});
    return obj(name, {{"tag", tag}, {"layer", "UI"}, {"rect", rectAt(pos, size)}, {"components", comps}, {"children", children}});
}

// Starts inactive, so a test can see the game code switch it on.
json effect(const std::string& name) {
    return obj(name, {{"active", false}, {"components", {{{"type", "ParticleSystem"}, {"burst", 3}}}}});
}

// The state names have to match those the game code plays, letter for letter, "idel" included.
json animator(std::vector<std::string> states) {
    json list = json::array();
    for (const auto& s : states) list.push_back({{"name", s}, {"length", 1}, {"loop", true}});
    return {{"type", "Animator"}, {"states", list}};
}

/// A figure of 150 x 250 with four item holders H0 to H3 (hands, face, crown slot).
json figure(const std::string& name, Vec2 pos, const std::string& parentPath) {
    json holders = json::array(), paths = json::array();
    // Tags by holder index: H0 and H1 are hands, H2 is the face, and H3 stays untagged for the
    // crown slot.
    const char* tags[] = {"hand", "hand", "face", "Untagged"};
    for (int i = 0; i < 4; ++i) {
        std::string h = "H" + std::to_string(i);
        // The x positions are -50, -15, 20 and 55; at 30 units wide, the holders lie 5 apart and
        // never overlap.
        holders.push_back(obj(h, {{"tag", tags[i]},
                                  {"rect", rectAt({-50.0f + 35 * i, 60}, {30, 30})},
                                  {"components", {{{"type", "BoxCollider2D"}, {"size", {30, 30}}, {"isTrigger", true}},
                                                  {{"type", "TriggerItems"}}}}}));
        // PlayerDrag receives its holders as scene paths, such as Canvas/Panel/queen/H0, so
        // parentPath must be the place where the figure really ends up in the scene.
        paths.push_back(parentPath + "/" + name + "/" + h);
    }
    // No collider or body is given here; those the tests find on a figure come from its handling
    // at run time.
    return obj(name, {{"rect", rectAt(pos, {150, 250})},
                      {"components", {{{"type", "Image"}, {"color", "#f2b38a"}}, {{"type", "PlayerDrag"}, {"grabChilds", paths}}}},
                      {"children", holders}});
}

class FigureTest : public DragTest {
protected:
    json soundRegistry() {
        json sounds = json::array();
        for (const char* n : kSounds)
            sounds.push_back({{"name", n}, {"clip", sound(n)}, {"loop", isLoop(n)}, {"playOnAwake", isLoop(n) && std::string(n) != "Swing" && std::string(n) != "Fire"},
                              {"volum", std::string(n) == "Music" ? 1 : 0}});
        return obj("Registry", {{"components", {{{"type", "AudioManager"}, {"sounds", sounds}}}}});
    }
    /// A room: the background, a panel with "queen" and "Girl", and `more` targets.
    void startRoom(const std::string& sceneName, json more = json::array()) {
        json kids = json::array({place("BG", "Untagged", {0, 0}, {1800, 1000}),
                                 place("Panel", "panel", {-700, 0}, {300, 800},
                                       {figure("queen", {0, 150}, "Canvas/Panel"), figure("Girl", {0, -200}, "Canvas/Panel")}),
                                 obj("resetcandy", {{"rect", rectAt({-700, 450}, {10, 10})}})});
        for (auto& m : more) kids.push_back(m);
        start({scene(sceneName, json::array({soundRegistry(), canvas(kids)})), scene("Other", json::array())},
              gameProject());
        frames(2);
    }
    float pixelsPerUnit() const { return engine->windowHeight() / 1080.0f; }
    /// Carries the figure so that its feet (its collider, 100 units below its pivot) land on `onto`.
    void carry(const std::string& path, const std::string& onto) {
        finger().drag(path, screenCentre(onto) - Vec2{0, 100 * pixelsPerUnit()});
        frames(3);
    }
    void carryToCanvas(const std::string& path, Vec2 canvasPos) {
        Vec2 c = screenCentre("Canvas/BG");
        finger().drag(path, c + Vec2{canvasPos.x, -canvasPos.y - 100} * pixelsPerUnit());
        frames(3);
    }
    /// The object of that name, active or not.
    GameObject& named(const std::string& n) {
        for (auto& o : engine->tree().allObjects())
            if (o->name() == n) return *o;
        throw std::runtime_error("no object " + n);
    }
    AudioSource& src(const std::string& n) {
        for (Sound& s : AudioManager::instance->sounds)
            if (s.name == n) return *s.source;
        throw std::runtime_error("no sound " + n);
    }
    bool hasBody(const std::string& n) { return named(n).getComponent<Rigidbody2D>() != nullptr; }
    std::vector<std::string> infosOf(std::initializer_list<const char*> wanted) {
        std::vector<std::string> out;
        for (const auto& l : infos())
            if (std::find(wanted.begin(), wanted.end(), l) != wanted.end()) out.push_back(l);
        return out;
    }
};

// ---- the figure's own handling -------------------------------------------------------------------

TEST_F(FigureTest, VoicesGoByTheExactNameEachAboutAThirdOfTheTime) {
    startRoom("Level_2");
    constexpr int kTaps = 240;
    for (const char* who : {"queen", "Girl"})
        for (int i = 0; i < kTaps; ++i) finger().tap(std::string("Canvas/Panel/") + who);
    std::map<std::string, int> starts;
    for (const char* n : {"Female1", "Female2", "Female3", "Male1", "Male2", "Male3"}) starts[n] = src(n).starts();
    for (const char* n : {"Female1", "Female2", "Female3", "Male1", "Male2", "Male3"}) {
        EXPECT_GT(starts[n], kTaps / 3 - 30) << n;  // the queen speaks female, the Girl (capital G) male
        EXPECT_LT(starts[n], kTaps / 3 + 30) << n;
    }
    EXPECT_EQ(starts["Female1"] + starts["Female2"] + starts["Female3"], kTaps);
    EXPECT_TRUE(PlayerDrag::isFemale("girl"));
    EXPECT_FALSE(PlayerDrag::isFemale("Girl"));
}

TEST_F(FigureTest, ACarriedFigureTouchesNothingAndItsHoldersComeBackOnAtRelease) {
    startRoom("Level_2", {place("Sofa", "Untagged", {0, 0}, {400, 400}, {place("sitpos", "sitpos", {0, 0}, {200, 200})})});
    carryToCanvas("Canvas/Panel/queen", {300, -300});  // released on open ground: its holders are on
    ASSERT_TRUE(named("queen").child(0).getComponent<BoxCollider2D>()->isEnabled());
    Vec2 from = screenCentre("Canvas/front/queen");
    finger().down(from);
    finger().move(screenCentre("Canvas/Sofa/sitpos"));
    frames(5);
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name(), "front");
    EXPECT_EQ(q.getComponent<BoxCollider2D>(), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(q.child(i).getComponent<BoxCollider2D>()->isEnabled()) << i;
    EXPECT_EQ(find("Canvas/Sofa/sitpos").childCount(), 0);  // carried over the seat: not taken
    finger().up(screenCentre("Canvas/Sofa/sitpos") - Vec2{0, 100 * pixelsPerUnit()});
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.child(i).getComponent<BoxCollider2D>()->isEnabled()) << i;
    BoxCollider2D* box = q.getComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 100, kEps);
    EXPECT_NEAR(box->offset().y, -100, kEps);
    frames(3);
    EXPECT_EQ(q.parent()->name(), "sitpos");
}

TEST_F(FigureTest, ReleasedOverEmptyGroundTheFigureStaysUnderFrontAsADynamicBody) {
    startRoom("Level_2");
    carryToCanvas("Canvas/Panel/queen", {200, 0});
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name(), "front");
    ASSERT_TRUE(hasBody("queen"));
    // Dynamic, so gravity and collisions act on the figure while nobody holds it.
    EXPECT_EQ(q.getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// ---- placement -----------------------------------------------------------------------------------

TEST_F(FigureTest, AnEmptySeatTakesOneFigureAndAnOccupiedOneNone) {
    startRoom("Level_2", {place("Sofa", "Untagged", {200, 0}, {400, 400}, {place("sitpos", "sitpos", {0, 0}, {200, 200})})});
    carry("Canvas/Panel/queen", "Canvas/Sofa/sitpos");
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name(), "sitpos");
    EXPECT_NEAR(q.transform().localScale().x, 0.6f, kEps);
    EXPECT_FALSE(hasBody("queen"));
    EXPECT_NEAR(q.transform().worldPosition().x, find("Canvas/Sofa/sitpos").transform().worldPosition().x, kEps);
    carry("Canvas/Panel/Girl", "Canvas/Sofa/sitpos");
    GameObject& g = named("Girl");
    EXPECT_EQ(g.parent()->name(), "front");
    EXPECT_TRUE(hasBody("Girl"));
    carryToCanvas("Canvas/front/Girl", {600, -300});  // out of the way
    // Picking the seated figure up: leaving the seat named "sitpos" logs "sound" and restores the scale.
    finger().down(screenCentre("Canvas/Sofa/sitpos/queen"));
    frames(3);
    EXPECT_NEAR(q.transform().localScale().x, 1, kEps);
    EXPECT_GE(static_cast<int>(infosOf({"sound"}).size()), 1);
    finger().up(screenCentre("Canvas/BG"));
}

TEST_F(FigureTest, TheSwingSwingsWithItsLoopAndStopsWhenTheFigureIsTaken) {
    startRoom("Level_2", {obj("rope", {{"rect", rectAt({200, 0}, {300, 500})}, {"components", {animator({"idel", "swing"})}},
                                       {"children", {place("swing", "sitpos", {0, -100}, {200, 200})}}})});
    carry("Canvas/Panel/queen", "Canvas/rope/swing");
    EXPECT_EQ(named("queen").parent()->name(), "swing");
    EXPECT_EQ(find("Canvas/rope").getComponent<Animator>()->currentState(), "swing");
    EXPECT_TRUE(src("Swing").isPlaying());
    finger().down(screenCentre("Canvas/rope/swing/queen"));
    EXPECT_EQ(find("Canvas/rope").getComponent<Animator>()->currentState(), "idel");
    EXPECT_FALSE(src("Swing").isPlaying());
    finger().up(screenCentre("Canvas/BG"));
}

TEST_F(FigureTest, ABedFigureLiesTurnedAndComesUpUprightAtScaleOne) {
    startRoom("Level_2", {obj("Bedroom", {{"rect", rectAt({200, 0}, {400, 400})},
                                          {"children", {place("Bed", "bed", {0, 0}, {300, 200})}}})});
    carry("Canvas/Panel/queen", "Canvas/Bedroom/Bed");
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name(), "Bedroom");
    EXPECT_NEAR(q.transform().worldRotation(), 90, kEps);
    EXPECT_NEAR(q.transform().localScale().x, 0.6f, kEps);
    finger().down(screenCentre("Canvas/Bedroom/queen"));
    EXPECT_EQ(q.parent()->name(), "front");
    EXPECT_NEAR(q.transform().worldRotation(), 0, kEps);
    EXPECT_NEAR(q.transform().localScale().x, 1, kEps);
    finger().up(screenCentre("Canvas/BG"));
}

TEST_F(FigureTest, ASeatTakesOnlyAReleasedFigureNotOneRestingOverIt) {
    // The queen stands at (-700, 150) and her feet are 100 lower, so this seat at (-700, 50) lies
    // exactly under them. Only the missing release keeps her in the panel.
    startRoom("Level_2", {place("Bench", "Untagged", {-700, 50}, {200, 200}, {place("sitpos", "sitpos", {0, 0}, {200, 200})})});
    frames(5);
    EXPECT_EQ(named("queen").parent()->name(), "Panel");  // its feet lie on the seat, but it was never carried
}

TEST_F(FigureTest, AFullBedTakesNobody) {
    // The limit counts the children of the room around the bed: the bed and four things make five.
    startRoom("Level_2", {obj("Bedroom", {{"rect", rectAt({200, 0}, {400, 400})},
                                          {"children", {place("Bed", "bed", {0, 0}, {300, 200}), obj("Pillow"), obj("Quilt"),
                                                        obj("Teddy"), obj("Lamp")}}})});
    carry("Canvas/Panel/queen", "Canvas/Bedroom/Bed");
    EXPECT_EQ(named("queen").parent()->name(), "front");  // five children already: no room
    EXPECT_TRUE(hasBody("queen"));
    destroy(named("Lamp"));
    // One frame for the destroyed lamp to leave the tree before the children are counted again.
    frames(1);
    carryToCanvas("Canvas/front/queen", {600, -300});
    carry("Canvas/front/queen", "Canvas/Bedroom/Bed");
    EXPECT_EQ(named("queen").parent()->name(), "Bedroom");  // four: the figure makes five
}

TEST_F(FigureTest, OnABackWithOneChildTheFigureRidesOneUnitHigherAtDepthZero) {
    startRoom("Level_2", {place("Back", "back", {200, 0}, {200, 100}, {obj("Saddle")})});
    // A depth other than zero shows that the figure's z is set to 0 and not taken over from the
    // back.
    named("Back").transform().setLocalZ(3);
    carry("Canvas/Panel/queen", "Canvas/Back");
    GameObject& q = named("queen");
    ASSERT_EQ(q.parent()->name(), "Back");
    Vec3 b = named("Back").transform().worldPosition(), at = q.transform().worldPosition();
    EXPECT_NEAR(at.x, b.x, kEps);
    EXPECT_NEAR(at.y, b.y + 1, kEps);
    EXPECT_NEAR(at.z, 0, kEps);
    // A rider keeps full size, unlike a figure on a seat or bed.
    EXPECT_NEAR(q.transform().localScale().x, 1, kEps);
    EXPECT_FALSE(hasBody("queen"));
}

TEST_F(FigureTest, ReturningGivesBackTheFirstItemOfEachHolder) {
    startRoom("Level_2", {obj("Toys", {{"children", {obj("Apple"), obj("Crown"), obj("Extra")}}})});
    carryToCanvas("Canvas/Panel/queen", {200, 0});
    GameObject& q = named("queen");
    // H1 holds Apple and then Extra, H3 holds Crown, and H0 and H2 stay empty, so the return meets
    // full, single and empty holders.
    named("Apple").setParent(&q.child(1));
    named("Extra").setParent(&q.child(1));
    named("Crown").setParent(&q.child(3));
    // Drops the lines logged so far, so the sequence below comes from the return alone.
    Log::clearCaptured();
    carryToCanvas("Canvas/front/queen", {-700, 0});
    EXPECT_EQ(q.parent()->name(), "Panel");
    // Kinematic, so the figure stays where it is in the panel and does not fall.
    EXPECT_EQ(q.getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    EXPECT_EQ(engine->project().layerName(q.layer()), "panel");
    // Each of the two filled holders logs one line, empty ones log none, and the closing line
    // follows. H1 and H3 log the same text, so the lines tell how many items went back, not which
    // holder they came from.
    EXPECT_EQ(infosOf({"ChildOne", "ChildTwo", "Player Returning"}),
              (std::vector<std::string>{"ChildTwo", "ChildTwo", "Player Returning"}));
    EXPECT_EQ(named("Apple").parent()->name(), "resetcandy");
    EXPECT_EQ(named("Crown").parent()->name(), "resetcandy");
    EXPECT_EQ(named("Extra").parent()->name(), "H1");  // only the first child goes back
    EXPECT_NEAR(named("Apple").transform().worldPosition().y, named("resetcandy").transform().worldPosition().y, kEps);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(q.child(i).getComponent<BoxCollider2D>()->isEnabled()) << i;
}

TEST_F(FigureTest, LeavingTheBackgroundKeepsTheFigureDynamicOnThePlayerLayer) {
    startRoom("Level_2");
    carryToCanvas("Canvas/Panel/queen", {200, 0});
    Log::clearCaptured();
    // The background reaches 500 units above its centre, so feet at 700 are clearly outside it.
    carryToCanvas("Canvas/front/queen", {200, 700});  // feet off the top of the play area
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name(), "front");
    EXPECT_EQ(engine->project().layerName(q.layer()), "player");
    ASSERT_TRUE(hasBody("queen"));
    EXPECT_EQ(q.getComponent<Rigidbody2D>()->bodyType(), BodyType::Dynamic);
    EXPECT_GE(infosOf({"BG Exit"}).size(), 1u);
    // Leaving the play area must not remove the figure: its PlayerDrag stays in place.
    EXPECT_FALSE(engine->tree().find("queen")->getComponent<PlayerDrag>()->isMarkedForDestroy());
}

// A figure in the top layer leaving a back or a bed by a contact's end (not by
// a pick-up, which sets it upright itself): a back whose horse has exactly two
// children gives it normal scale and a body again, keeping its turn; a bed
// sets it upright too. Elsewhere the end changes nothing. The places have a
// body of their own (the horse's, the bedroom's), so the figure's contact with
// them goes on without one.
struct LeaveCase {
    const char* label;
    const char* place;   // "back" or "bed"
    int placeSiblings;   // children of the place's parent besides the place
    bool restored;       // normal scale and a new body
    bool upright;        // rotation 0 afterwards
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.label; }

class LeaveTest : public FigureTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, LeavingByAContactsEndRestoresWhatItsRuleSays) {
    const LeaveCase& c = GetParam();
    // The back holds nothing and the bed's room is full, so neither seats the figure.
    json kids = json::array({place("Place", c.place, {0, 0}, {200, 200})});
    for (int i = 0; i < c.placeSiblings; ++i) kids.push_back(obj("Other" + std::to_string(i)));
    startRoom("Level_2", {obj("Holder", {{"rect", rectAt({300, 0}, {400, 400})},
                                         {"components", {{{"type", "Rigidbody2D"}, {"bodyType", 1}}}},
                                         {"children", kids}})});
    carryToCanvas("Canvas/Panel/queen", {-200, -300});
    GameObject& q = named("queen");
    ASSERT_EQ(q.parent()->name(), "front");
    named("BG").getComponent<BoxCollider2D>()->setEnabled(false);  // no background end to give it a body
    frames(2);
    engine->tree().destroy(*q.getComponent<Rigidbody2D>());
    q.transform().setLocalScale({0.6f, 0.6f, 1});
    q.transform().setWorldEulerAngles({0, 0, 90});
    frames(1);
    ASSERT_FALSE(hasBody("queen"));
    Vec3 onPlace = named("Place").transform().worldPosition();
    q.transform().setWorldPosition({onPlace.x, onPlace.y + 100 * 10 / 1080.0f, 0});  // its feet on the place
    frames(3);
    ASSERT_EQ(q.parent()->name(), "front") << "the place took the figure";
    q.transform().setWorldPosition({onPlace.x - 5, onPlace.y, 0});  // well off it
    frames(3);
    EXPECT_NEAR(q.transform().localScale().x, c.restored ? 1 : 0.6f, kEps);
    EXPECT_EQ(hasBody("queen"), c.restored);
    if (c.restored && hasBody("queen")) EXPECT_EQ(q.getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
    EXPECT_NEAR(q.transform().worldRotation(), c.upright ? 0 : 90, kEps);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Places, LeaveTest,
                         ::testing::Values(LeaveCase{"BackOfAHorseWithTwoChildren", "back", 1, true, false},
                                           LeaveCase{"BackOfAHorseWithThreeChildren", "back", 2, false, false},
                                           LeaveCase{"BedOfAFullRoom", "bed", 4, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The female list by its exact names: the grown-up and the older girl speak with a
// female voice, the same words in other letter cases with a male one.
TEST_F(FigureTest, TheOlderFiguresOfTheFemaleListSpeakFemaleByTheirExactNames) {
    struct Case {
        const char* name;
        bool female;
    };
    const Case cases[] = {{"AgedFemale", true}, {"maturedgirl", true}, {"agedfemale", false}, {"Maturedgirl", false}};
    json more = json::array();
    for (int i = 0; i < 4; ++i) more.push_back(figure(cases[i].name, {-300.0f + 250 * i, 250}, "Canvas"));
    startRoom("Level_2", more);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> before;
        for (const char* n : {"Female1", "Female2", "Female3", "Male1", "Male2", "Male3"}) before[n] = src(n).starts();
        constexpr int kTaps = 12;
        for (int i = 0; i < kTaps; ++i) finger().tap(named(c.name).path());
        int female = 0, male = 0;
        for (const char* n : {"Female1", "Female2", "Female3"}) female += src(n).starts() - before[n];
        for (const char* n : {"Male1", "Male2", "Male3"}) male += src(n).starts() - before[n];
        EXPECT_EQ(female, c.female ? kTaps : 0);
        EXPECT_EQ(male, c.female ? 0 : kTaps);
    }
}

// A figure that carries a row of its own (a horizontal layout) switches off the
// row of the parent it has after the lift, the top layer, at pick-up and again
// at release; the panel it came from keeps its row. A figure without one
// leaves every row alone.
class FigureRowTest : public FigureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FigureRowTest, TheTopLayersRowGoesOffOnlyForAFigureWithARow) {
    bool hasRow = GetParam();
    startRoom("Level_2");
    GameObject& q = named("queen");
    if (hasRow) q.addComponent<HorizontalLayoutGroup>();
    auto& frontRow = named("front").addComponent<HorizontalLayoutGroup>();
    auto& panelRow = named("Panel").addComponent<HorizontalLayoutGroup>();
    frames(1);
    Vec2 at = screenCentre("Canvas/Panel/queen");
    finger().down(at);
    ASSERT_EQ(q.parent()->name(), "front");
    EXPECT_EQ(frontRow.isEnabled(), !hasRow);
    EXPECT_TRUE(panelRow.isEnabled());
    frontRow.setEnabled(true);  // switched on again while the figure is carried
    finger().move(screenCentre("Canvas/BG"));
    finger().up(screenCentre("Canvas/BG"));  // (the top layer's row may line her up anywhere now)
    EXPECT_EQ(frontRow.isEnabled(), !hasRow);
    EXPECT_TRUE(panelRow.isEnabled());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureRowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithARow" : "WithoutARow"; });

// ---- the music room's rules ---------------------------------------------------------------------

struct DrumCase {
    // Children the drum has before the figure arrives.
    int children;
    bool takes;
};
class DrumTest : public FigureTest, public ::testing::WithParamInterface<DrumCase> {};

TEST_P(DrumTest, ADrumTakesAFigureWhileItHasAtMostFourChildren) {
    json kids = json::array();
    for (int i = 0; i < GetParam().children - 1; ++i) kids.push_back(obj("Skin" + std::to_string(i)));
    kids.push_back(effect("DrumFx"));
    startRoom("Level_5", {place("drumtable", "tabla", {200, 0}, {250, 250}, kids)});
    carry("Canvas/Panel/queen", "Canvas/drumtable");
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name() == "drumtable", GetParam().takes);
    EXPECT_EQ(named("DrumFx").activeSelf(), GetParam().takes);
    EXPECT_NEAR(src("Tabla").volume(), GetParam().takes ? 1 : 0, kEps);
    if (!GetParam().takes) return;
    EXPECT_EQ(q.siblingIndex(), 0);
    // Picked up: the drum goes quiet, and its contact ends with its loop stopped and its effect out.
    finger().down(screenCentre("Canvas/drumtable/queen"));
    frames(3);
    EXPECT_NEAR(src("Tabla").volume(), 0, kEps);
    q.getComponent<PlayerDrag>()->onTriggerExit2D(*named("drumtable").getComponent<BoxCollider2D>());
    EXPECT_FALSE(src("Tabla").isPlaying());
    EXPECT_FALSE(named("DrumFx").activeSelf());
    finger().up(screenCentre("Canvas/BG"));
}
INSTANTIATE_TEST_SUITE_P(Capacity, DrumTest, ::testing::Values(DrumCase{4, true}, DrumCase{5, false}),
                         [](const auto& info) { return std::to_string(info.param.children) + "children"; });

TEST_F(FigureTest, SitarTakesTheFigureBesideItAndStopsWhenItLeaves) {
    startRoom("Level_5", {obj("hutmusic", {{"rect", rectAt({200, 0}, {400, 400})}, {"components", {animator({"idel", "swing"})}},
                                           {"children", {place("Sitar", "sitar", {0, 0}, {200, 200}, {effect("SitarFx")})}}})});
    carry("Canvas/Panel/queen", "Canvas/hutmusic/Sitar");
    GameObject& q = named("queen");
    EXPECT_EQ(q.parent()->name(), "hutmusic");
    EXPECT_EQ(q.siblingIndex(), 0);
    EXPECT_NEAR(q.transform().localScale().x, 0.6f, kEps);
    EXPECT_NEAR(src("Sittar").volume(), 1, kEps);
    EXPECT_TRUE(named("SitarFx").activeSelf());
    EXPECT_EQ(find("Canvas/hutmusic").getComponent<Animator>()->currentState(), "swing");
    finger().down(screenCentre("Canvas/hutmusic/queen"));
    frames(3);
    EXPECT_NEAR(src("Sittar").volume(), 0, kEps);
    // The placed figure has no body, so the pair may already have ended; the end of a sitar
    // contact while the figure is carried stops the loop and puts the effect out.
    q.getComponent<PlayerDrag>()->onTriggerExit2D(*named("Sitar").getComponent<BoxCollider2D>());
    EXPECT_FALSE(src("Sittar").isPlaying());
    EXPECT_FALSE(named("SitarFx").activeSelf());
    finger().up(screenCentre("Canvas/BG"));
}

// One row sets the scene and whether the figure already refers to another effect, and gives
// whether the piano should respond.
struct PianoCase {
    const char* scene;
    bool particleSet;
    bool lit;
};
class PianoTest : public FigureTest, public ::testing::WithParamInterface<PianoCase> {};

TEST_P(PianoTest, APianoSeatLightsTheEffectAndTurnsThePianoUpOnlyInTheMusicRoom) {
    const PianoCase& c = GetParam();
    json piano = obj("piano", {{"rect", rectAt({200, 0}, {400, 400})},
                               {"children", {effect("PianoFx"), place("sitpos", "sitpos", {0, 0}, {200, 200})}}});
    startRoom(c.scene, {piano, effect("OldFx")});
    if (c.particleSet) named("queen").getComponent<PlayerDrag>()->musicParticle = refOf(*named("OldFx").getComponent<ParticleSystem>());
    carry("Canvas/Panel/queen", "Canvas/piano/sitpos");
    EXPECT_EQ(named("queen").parent()->name(), "sitpos");
    EXPECT_EQ(named("PianoFx").activeSelf(), c.lit);
    EXPECT_NEAR(src("Piano").volume(), c.lit ? 1 : 0, kEps);
    if (!c.lit) return;
    EXPECT_TRUE(named("PianoFx").getComponent<ParticleSystem>()->isPlaying());
    // Picked up again: the piano is turned down but keeps running.
    finger().down(screenCentre("Canvas/piano/sitpos/queen"));
    EXPECT_NEAR(src("Piano").volume(), 0, kEps);
    EXPECT_TRUE(src("Piano").isPlaying());
    EXPECT_FALSE(named("PianoFx").activeSelf());
    finger().up(screenCentre("Canvas/BG"));
}
INSTANTIATE_TEST_SUITE_P(Scenes, PianoTest,
                         ::testing::Values(PianoCase{"Level_5", false, true}, PianoCase{"Level_5", true, true},
                                           PianoCase{"Level_2", false, false}),
                         [](const auto& info) {
                             return std::string(info.param.scene) + (info.param.particleSet ? "WithEffect" : "NoEffect");
                         });


// ---- the horse and its seat -------------------------------------------------------------------

class HorseTest : public FigureTest {
protected:
    /// The yard: the horse (back, dust) at (300, -200), its seat in a tray, the hut with its
    /// inside place, and the step "up" it trots against. `moreSeats` lie in the tray beside it.
    void startYard(json moreSeats = json::array()) {
        json seats = json::array({seat("Seat", {0, 0}, 1)});
        for (auto& s : moreSeats) seats.push_back(s);
        json horse = obj("Horse", {{"layer", "horseout"}, {"rect", rectAt({300, -200}, {600, 500})},
                                   {"components", {{{"type", "Image"}, {"color", "#b07a4a"}},
                                                   {{"type", "HorseDrag"}, {"pivotobj", "Canvas/Stable/Hut/Inside"}}}},
                                   {"children", {place("Back", "back", {0, 120}, {200, 100}), obj("Dust", {{"active", false}})}}});
        json tray = obj("Tray", {{"rect", rectAt({-200, -350}, {300, 200})}, {"children", seats}});
        json hut = obj("Hut", {{"tag", "hut"}, {"layer", "horse"}, {"rect", rectAt({0, 0}, {300, 300})},
                               {"components", {{{"type", "BoxCollider2D"}, {"size", {300, 300}}, {"isTrigger", true}}}},
                               {"children", {obj("Inside", {{"rect", rectAt({0, 30}, {10, 10})}})}}});
        json stable = obj("Stable", {{"rect", rectAt({-200, 250}, {10, 10})}, {"children", {hut}}});
        json up = obj("up", {{"layer", "horse"}, {"rect", rectAt({700, 300}, {200, 200})},
                             {"components", {{{"type", "BoxCollider2D"}, {"size", {200, 200}}}}}});
        startRoom("Level_2", {stable, horse, tray, up});
        stable_ = &named("Stable");
    }
    GameObject* stable_ = nullptr;
    /// A seat of 400 x 400 in the tray at `pos`, drawn at `scale` (the tray's own is 0.4).
    static json seat(const std::string& name, Vec2 pos, float scale) {
        json rect = rectAt(pos, {400, 400});
        rect["localScale"] = {scale, scale, 1};
        return obj(name, {{"layer", "item"}, {"rect", rect},
                          {"components", {{{"type", "Image"}, {"color", "#d04040"}}, {{"type", "HorseSeatDrag"}}}}});
    }
    /// Grabs the horse by its belly (below the seat on its back) or the seat by its middle.
    Vec2 grip(const std::string& path) {
        return path.ends_with("Horse") ? Vec2{0, 200 * pixelsPerUnit() * named("Horse").transform().localScale().y} : Vec2{0, 0};
    }
    void carryBy(const std::string& path, Vec2 to) {
        Vec2 g = grip(path);
        Vec2 from = screenCentre(path) + g;
        finger().drag(from, to + g);
        frames(3);
    }
    void lead(const std::string& path, const std::string& onto) { carryBy(path, screenCentre(onto)); }
    void leadTo(const std::string& path, Vec2 canvasPos) {
        carryBy(path, screenCentre("Canvas/BG") + Vec2{canvasPos.x, -canvasPos.y} * pixelsPerUnit());
    }
    std::string layerOf(const std::string& n) { return engine->project().layerName(named(n).layer()); }
};

// A back holds one seat: the first snaps onto the empty back; a second led onto
// the saddled back is refused and goes back into its tray where the finger let
// it go, and the first stays on.
TEST_F(HorseTest, ASeatSnapsOntoAnEmptyBackAndASecondDoesNot) {
    startYard({seat("Spare", {-300, 0}, 0.4f)});  // resting small beside the first, clear of it
    lead("Canvas/Tray/Seat", "Canvas/Horse/Back");
    GameObject& seat = named("Seat");
    GameObject& back = named("Back");
    ASSERT_EQ(seat.parent()->name(), "Back");
    Vec3 sc = seat.transform().localScale();
    EXPECT_NEAR(sc.x, 0.8f, kEps);
    EXPECT_NEAR(sc.y, 0.8f, kEps);
    EXPECT_NEAR(sc.z, 0, kEps);
    EXPECT_EQ(seat.getComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(seat.getComponent<Rigidbody2D>(), nullptr);
    EXPECT_NEAR(seat.transform().worldPosition().x, back.transform().worldPosition().x, kEps);

    lead("Canvas/Tray/Spare", "Canvas/Horse/Back");
    frames(5);  // time for a late contact with the back
    GameObject& spare = named("Spare");
    EXPECT_EQ(spare.parent()->name(), "Tray");
    EXPECT_NEAR(spare.transform().localScale().x, 0.4f, kEps);
    EXPECT_NE(spare.getComponent<BoxCollider2D>(), nullptr) << "a seat in the tray can be picked up again";
    ASSERT_EQ(back.childCount(), 1);
    EXPECT_EQ(&back.child(0), &seat);
    EXPECT_NEAR(seat.transform().localScale().x, 0.8f, kEps);
    // The spare was let go over the back and lies there still: the back refused it.
    Vec3 at = spare.transform().worldPosition(), on = back.transform().worldPosition();
    EXPECT_NEAR(at.x, on.x, 0.05f);
    EXPECT_NEAR(at.y, on.y, 0.05f);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(HorseTest, ReleasedAnywhereElseTheSeatGoesBackIntoItsTraySmall) {
    startYard();
    // Open ground, away from the horse's back: nothing here takes the seat.
    leadTo("Canvas/Tray/Seat", {-300, 100});
    GameObject& seat = named("Seat");
    EXPECT_EQ(seat.parent()->name(), "Tray");
    EXPECT_NEAR(seat.transform().localScale().x, 0.4f, kEps);
    EXPECT_NEAR(seat.getComponent<BoxCollider2D>()->size().x, 100, kEps);  // a quarter of 400, measured before shrinking
}

TEST_F(HorseTest, ASaddledHorseIsRefusedByTheHutThenEntersOnceTheSeatIsOff) {
    startYard();
    lead("Canvas/Tray/Seat", "Canvas/Horse/Back");
    ASSERT_EQ(named("Seat").parent()->name(), "Back");
    lead("Canvas/Horse", "Canvas/Stable/Hut");
    GameObject& h = named("Horse");
    // The saddled horse may stand over the hut, but it remains under "front" like any horse set
    // down outside.
    EXPECT_EQ(h.parent()->name(), "front");
    EXPECT_EQ(static_cast<int>(infosOf({"Into the Hut"}).size()), 0);
    leadTo("Canvas/front/Horse/Back/Seat", {-300, 100});  // the seat off, back into its tray
    ASSERT_EQ(named("Seat").parent()->name(), "Tray");
    // Leads the horse away first, so that the next visit is a new entry into the hut.
    leadTo("Canvas/front/Horse", {300, -200});  // out of the hut, and in again
    lead("Canvas/front/Horse", "Canvas/Stable/Hut");
    EXPECT_EQ(h.parent()->name(), "Canvas");
    // First child of the canvas, no longer under "front".
    EXPECT_EQ(h.siblingIndex(), 0);
    EXPECT_NEAR(h.transform().localScale().x, 0.3f, kEps);
    EXPECT_NEAR(h.transform().worldPosition().x, named("Inside").transform().worldPosition().x, kEps);
    EXPECT_EQ(layerOf("Horse"), "horse");
    // The back gives up both its layer and its "back" tag, so it is no longer marked as a place
    // for riders while the horse is inside.
    EXPECT_EQ(layerOf("Back"), "item");
    EXPECT_EQ(named("Back").tag(), "Untagged");
    EXPECT_EQ(static_cast<int>(infosOf({"Into the Hut"}).size()), 1);
    // Led out again: big, on top, and its back takes riders once more.
    leadTo("Canvas/Horse", {300, -200});
    EXPECT_EQ(h.parent()->name(), "front");
    EXPECT_NEAR(h.transform().localScale().x, 0.8f, kEps);
    EXPECT_EQ(layerOf("Horse"), "horseout");
    EXPECT_EQ(layerOf("Back"), "UI");
    EXPECT_EQ(named("Back").tag(), "back");
    EXPECT_GE(static_cast<int>(infosOf({"Out Of Hut"}).size()), 1);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(HorseTest, EachHoofBeatOnTheStepPutsOutItsOwnDustHalfASecondLater) {
    startYard();
    GameObject& h = named("Horse");
    HorseDrag& drag = *h.getComponent<HorseDrag>();
    // The collision is built by hand, so the times of the beats are exact and do not hang on
    // physics.
    Collision2D hit;
    hit.gameObject = &named("up");
    drag.onCollisionEnter2D(hit);
    EXPECT_TRUE(named("Dust").activeSelf());
    engine->runSeconds(0.3);
    drag.onCollisionEnter2D(hit);
    // The second beat comes while the first one's dust is still out, and it sounds all the same.
    EXPECT_EQ(src("HorseFoot").starts(), 2);
    engine->runSeconds(0.22);  // 0.52 s after the first beat, 0.22 s after the second
    // The first beat's switch-off, due at 0.5 s, is not put off by the beat at 0.3 s.
    EXPECT_FALSE(named("Dust").activeSelf());
    named("Dust").setActive(true);  // shows whether the second switch-off still comes
    // Ends 0.82 s after the first beat, past the 0.8 s at which the second one's switch-off is
    // due.
    engine->runSeconds(0.3);
    EXPECT_FALSE(named("Dust").activeSelf());
    Collision2D other;
    // Only the step counts: a collision with another object adds no hoof beat.
    other.gameObject = &named("Hut");
    drag.onCollisionEnter2D(other);
    EXPECT_EQ(src("HorseFoot").starts(), 2);
}

TEST_F(HorseTest, TheHorseTrotsAgainstTheStepThroughRealPhysics) {
    startYard();
    leadTo("Canvas/Horse", {700, 300});  // released on the step: a solid collision
    frames(5);
    // At least one, as physics may report the contact more than once while the horse settles.
    EXPECT_GE(src("HorseFoot").starts(), 1);
    EXPECT_GE(src("HorseSnor").starts(), 1);
}

// ---- the room's buttons ------------------------------------------------------------------------

class ButtonsTest : public FigureTest {};

TEST_F(ButtonsTest, LampAndCandleToggleTheirPicturesFireAndSounds) {
    // The lamp has a fire of its own through `fireParticle`; its child is the picture that goes on
    // and off.
    json lamp = obj("Lamp", {{"rect", rectAt({200, 0}, {200, 200})},
                             {"components", {{{"type", "ButtonHandler"}, {"fireParticle", "Canvas/Fire"}}}},
                             {"children", {obj("Lit")}}});
    // The wick has no fire set and sits under an object named "candle".
    json candle = obj("candle", {{"children", {obj("Wick", {{"components", {{{"type", "ButtonHandler"}}}}, {"children", {obj("Flame")}}})}}});
    startRoom("Level_2", {lamp, candle, effect("Fire")});
    ButtonHandler& l = *named("Lamp").getComponent<ButtonHandler>();
    ButtonHandler& c = *named("Wick").getComponent<ButtonHandler>();
    l.Lights();  // the first press puts the light out
    EXPECT_FALSE(named("Lit").activeSelf());
    EXPECT_FALSE(named("Fire").activeSelf());
    l.Lights();
    EXPECT_TRUE(named("Lit").activeSelf());
    EXPECT_TRUE(named("Fire").activeSelf());
    EXPECT_TRUE(named("Fire").getComponent<ParticleSystem>()->isPlaying());
    EXPECT_TRUE(src("Fire").isPlaying());
    l.Lights();
    EXPECT_FALSE(src("Fire").isPlaying());
    c.Lights();
    c.Lights();
    // One of each from the wick's two presses, off first and then on. The three presses of the
    // lamp added nothing to either.
    EXPECT_EQ(src("CandleOff").starts(), 1);
    EXPECT_EQ(src("CandleOn").starts(), 1);
    EXPECT_TRUE(named("Flame").activeSelf());
    // The lamp's second press is the only one that started the fire sound.
    EXPECT_EQ(src("Fire").starts(), 1);  // the candle has no fire of its own
}

TEST_F(ButtonsTest, CupboardsPageWithoutWrapping) {
    // Three pages, of which only C0 starts active.
    json cb = obj("Pager", {{"components", {{{"type", "ButtonHandler"}, {"cloths", {"Canvas/C0", "Canvas/C1", "Canvas/C2"}}}}}});
    startRoom("Level_2", {cb, obj("C0"), obj("C1", {{"active", false}}), obj("C2", {{"active", false}})});
    ButtonHandler& b = *named("Pager").getComponent<ButtonHandler>();
    // Already on the first page, so this must change nothing and not jump to C2.
    b.previousCupboard();
    EXPECT_TRUE(named("C0").activeSelf());
    // Two steps reach the last page; the other two must be ignored.
    for (int i = 0; i < 4; ++i) b.nextCupboard();
    EXPECT_FALSE(named("C1").activeSelf());
    EXPECT_TRUE(named("C2").activeSelf());
    // A single step back shows C1 at once, so the surplus steps were not counted either.
    b.previousCupboard();
    EXPECT_TRUE(named("C1").activeSelf());
    EXPECT_FALSE(named("C2").activeSelf());
}

TEST_F(ButtonsTest, TheCharacterButtonTogglesThePanelAndOtherNamesIgnoreTheTouch) {
    json button = [](const std::string& n, Vec2 pos) {
        return obj(n, {{"rect", rectAt(pos, {160, 160})},
                       {"components", {{{"type", "Image"}}, {{"type", "ButtonHandler"}, {"playerPanel", "Canvas/Panel"}}}}});
    }("ChracterBtn", {600, 300});
    json other = obj("Other", {{"rect", rectAt({600, -300}, {160, 160})},
                               {"components", {{{"type", "Image"}}, {{"type", "ButtonHandler"}, {"playerPanel", "Canvas/Panel"}}}}});
    startRoom("Level_2", {button, other});
    named("Panel").addComponent<Animator>().setEnabled(false);
    bool was = named("Panel").activeSelf();
    finger().tap("Canvas/ChracterBtn");
    EXPECT_TRUE(named("Panel").getComponent<Animator>()->isEnabled());
    EXPECT_TRUE(named("Panel").activeSelf());  // check starts false: the first tap shows the panel
    finger().tap("Canvas/ChracterBtn");
    EXPECT_FALSE(named("Panel").activeSelf());
    finger().tap("Canvas/Other");
    EXPECT_FALSE(named("Panel").activeSelf());
    EXPECT_EQ(src("Click").starts(), 2);
    (void)was;
}

TEST_F(ButtonsTest, TheWindowCyclesAndLogsEachReturnToTheFirst) {
    json win = obj("Window", {{"rect", rectAt({300, 0}, {300, 300})},
                              {"components", {{{"type", "Image"}}, {{"type", "SwitchingGameObjectsHandler"},
                                                                   {"obj", {"Canvas/Window/Day", "Canvas/Window/Eve", "Canvas/Window/Night"}}}}},
                              {"children", {obj("Day"), obj("Eve", {{"active", false}}), obj("Night", {{"active", false}})}}});
    startRoom("Level_2", {win});
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        finger().tap("Canvas/Window");
        for (const char* n : {"Day", "Eve", "Night"})
            if (named(n).activeSelf()) shown.push_back(n);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Eve", "Night", "Day", "Eve"}));
    EXPECT_EQ(static_cast<int>(infosOf({"0"}).size()), 1);
    EXPECT_EQ(src("Click").starts(), 4);
}

}  // namespace
}  // namespace pr::test
