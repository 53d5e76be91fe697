// 2D physics on small scenes with real Box2D contacts: trigger pairs and
// their messages, solid collision begins, colliders that follow their
// object's world transform, and handlers that tear things down mid-delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/RectTransform.h"
#include "support/ContactActor.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace pr::test {
namespace {

// One canvas unit in world units, as under a canvas root.
constexpr float kCanvasScale = 10.0f / 1080.0f;
constexpr int kNoBody = -1;

json rectAt(Vec2 pos, Vec3 scale = {1, 1, 1}, float degrees = 0) {
    return {{"anchoredPosition", {pos.x, pos.y}},
            {"localScale", {scale.x, scale.y, scale.z}},
            {"localEulerAngles", {0, 0, degrees}}};
}

json body(int type) { return {{"type", "Rigidbody2D"}, {"bodyType", type}}; }
json box(Vec2 size, bool trigger = false) {
    return {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"isTrigger", trigger}};
}
json probe(const std::string& label) { return {{"type", "Probe"}, {"label", label}}; }
json actor(const std::string& label, const std::string& onEnter = "") {
    return {{"type", "ContactActor"}, {"label", label}, {"onEnter", onEnter}};
}

/// A picture: an optional body, a box collider and a probe.
json picture(const std::string& name, Vec2 pos, int bodyType, bool trigger, Vec2 size = {200, 200}) {
    json comps = json::array();
    if (bodyType != kNoBody) comps.push_back(body(bodyType));
    comps.push_back(box(size, trigger));
    comps.push_back(probe(name));
    comps.push_back(actor(name));
    return obj(name, {{"rect", rectAt(pos)}, {"components", comps}});
}

/// Project settings in which the panel and player layers never meet.
json panelIgnoresPlayer() {
    return {{"collisionMatrix", {{"ignore", json::array({json::array({"panel", "player"})})}}}};
}

/// A root scaled like a canvas: its children are placed and sized in canvas units.
json canvas(json children) {
    return obj("Canvas", {{"rect", rectAt({0, 0}, {kCanvasScale, kCanvasScale, 1})}, {"children", std::move(children)}});
}

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::events.clear();
        ContactActor::events.clear();
    }

    static int count(const std::string& event) {
        return static_cast<int>(std::count(Probe::events.begin(), Probe::events.end(), event));
    }
    static int actorCount(const std::string& event) {
        return static_cast<int>(std::count(ContactActor::events.begin(), ContactActor::events.end(), event));
    }
    Probe& probeOf(const std::string& path) { return *find(path).getComponent<Probe>(); }
    PhysicsWorld& world() { return engine->physics(); }
    /// Moves an object as a drag would: by game code, in world units.
    void moveTo(const std::string& path, Vec2 canvasPos) {
        find(path).transform().setWorldPosition({canvasPos.x * kCanvasScale, canvasPos.y * kCanvasScale, 0});
    }
};

// --- Trigger pairs -----------------------------------------------------------

struct PairCase {
    const char* label;
    int pictureBody;
    bool pictureTrigger;
    int zoneBody;
    const char* pictureLayer;
    const char* zoneLayer;
    bool meet;
};

class TriggerPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairTest, EnterOnceStayWhileOverlappingExitWhenMovedAway) {
    const PairCase& c = GetParam();
    json pic = picture("Pic", {0, 0}, c.pictureBody, c.pictureTrigger);
    json zone = picture("Zone", {150, 50}, c.zoneBody, true);
    pic["layer"] = c.pictureLayer;
    zone["layer"] = c.zoneLayer;
    start({scene("s", json::array({canvas({zone, pic})}))}, panelIgnoresPlayer());

    frames(10);
    int expected = c.meet ? 1 : 0;
    for (const char* side : {"Zone", "Pic"}) {
        EXPECT_EQ(count(std::string("triggerEnter:") + side), expected) << side;
        EXPECT_EQ(count(std::string("triggerExit:") + side), 0) << side;
    }
    // Each side names the other.
    EXPECT_EQ(actorCount("enter:Zone<-Pic"), expected);
    EXPECT_EQ(actorCount("enter:Pic<-Zone"), expected);
    int stays = probeOf("Canvas/Zone").stays;
    if (c.meet) EXPECT_GE(stays, 6);  // every step of 10 frames at 50 Hz, less the first
    else EXPECT_EQ(stays, 0);
    // A trigger pair is not a solid contact; the pictures stay where they were put.
    EXPECT_EQ(count("collisionEnter:Pic") + count("collisionEnter:Zone"), 0);
    EXPECT_NEAR(find("Canvas/Pic").transform().worldPosition().x, 0, 1e-4);

    moveTo("Canvas/Pic", {1000, 0});
    frames(10);
    for (const char* side : {"Zone", "Pic"}) {
        EXPECT_EQ(count(std::string("triggerEnter:") + side), expected) << side;
        EXPECT_EQ(count(std::string("triggerExit:") + side), expected) << side;
    }
    int staysAfter = probeOf("Canvas/Zone").stays;
    frames(5);
    EXPECT_EQ(probeOf("Canvas/Zone").stays, staysAfter);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairTest,
    ::testing::Values(PairCase{"dynamicVsStaticTrigger", 0, false, kNoBody, "Default", "Default", true},
                      PairCase{"kinematicVsStaticTrigger", 1, false, kNoBody, "Default", "Default", true},
                      PairCase{"dynamicVsKinematicTrigger", 0, false, 1, "Default", "Default", true},
                      PairCase{"staticBodyVsStaticTrigger", 2, false, kNoBody, "Default", "Default", true},
                      PairCase{"triggerWithBodyVsTrigger", 0, true, kNoBody, "Default", "Default", true},
                      PairCase{"twoPartsOfTheStaticWorld", kNoBody, false, kNoBody, "Default", "Default", false},
                      PairCase{"twoStaticWorldTriggers", kNoBody, true, kNoBody, "Default", "Default", false},
                      PairCase{"layersKeptApart", 0, false, kNoBody, "player", "panel", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, TwoSolidsNeverMakeTriggerMessages) {
    start({scene("s", json::array({canvas({picture("Zone", {150, 50}, kNoBody, false),
                                           picture("Pic", {0, 0}, 0, false)})}))});
    frames(10);
    EXPECT_EQ(count("triggerEnter:Zone") + count("triggerEnter:Pic"), 0);
}

TEST_F(PhysicsTest, ObjectsThatOutliveTheirWorldReportToItNoMore) {
    // A body's object and a collider's object may be held past their engine
    // (a test, a closure); moving them then must not reach the world that ended.
    start({scene("s", json::array({canvas({picture("Zone", {150, 50}, kNoBody, true),
                                           picture("Pic", {0, 0}, 0, false)})}))});
    frames(2);
    std::shared_ptr<GameObject> zone = find("Canvas/Zone").shared_from_this();
    std::shared_ptr<GameObject> pic = find("Canvas/Pic").shared_from_this();
    ASSERT_NE(zone->transform().listener(), nullptr);
    ASSERT_NE(pic->transform().listener(), nullptr);
    engine.reset();
    EXPECT_EQ(zone->transform().listener(), nullptr);
    EXPECT_EQ(pic->transform().listener(), nullptr);
}

struct EndCase {
    const char* label;
    std::function<void(GameObject& pic)> end;
};

class TriggerEndTest : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTest, EndingOneSideWhileOverlappingGivesExactlyOneExit) {
    start({scene("s", json::array({canvas({picture("Zone", {100, 0}, kNoBody, true),
                                           picture("Pic", {0, 0}, 0, false)})}))});
    frames(5);
    ASSERT_EQ(count("triggerEnter:Zone"), 1);

    GetParam().end(find("Canvas/Pic"));
    frames(10);
    EXPECT_EQ(count("triggerExit:Zone"), 1);
    EXPECT_EQ(actorCount("exit:Zone<-Pic"), 1);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    int stays = probeOf("Canvas/Zone").stays;
    frames(5);
    EXPECT_EQ(probeOf("Canvas/Zone").stays, stays);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, TriggerEndTest,
    ::testing::Values(EndCase{"colliderDisabled", [](GameObject& p) { p.getComponent<BoxCollider2D>()->setEnabled(false); }},
                      EndCase{"colliderDestroyed", [](GameObject& p) { destroy(*p.getComponent<BoxCollider2D>()); }},
                      EndCase{"objectDeactivated", [](GameObject& p) { p.setActive(false); }},
                      EndCase{"objectDestroyed", [](GameObject& p) { destroy(p); }},
                      // Without its body the picture is part of the static world, which the zone is too.
                      EndCase{"bodyDestroyed", [](GameObject& p) { destroy(*p.getComponent<Rigidbody2D>()); }},
                      // Two solids are no trigger pair (they collide instead).
                      EndCase{"zoneTurnedSolid", [](GameObject& p) {
                                  p.tree()->findPath("Canvas/Zone")->getComponent<BoxCollider2D>()->setIsTrigger(false);
                              }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, SwitchedBackOnAfterAnExitEntersAgain) {
    start({scene("s", json::array({canvas({picture("Zone", {100, 0}, kNoBody, true),
                                           picture("Pic", {0, 0}, 0, false)})}))});
    frames(5);
    find("Canvas/Pic").setActive(false);
    frames(5);
    find("Canvas/Pic").setActive(true);
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 2);
    EXPECT_EQ(count("triggerExit:Zone"), 1);
}

TEST_F(PhysicsTest, MessagesFollowTheOrderCollidersWereCreated) {
    // Names and positions in another order than the tree's, so that neither decides.
    start({scene("s", json::array({canvas({picture("C", {40, 0}, kNoBody, true),
                                           picture("A", {-40, 0}, kNoBody, true),
                                           picture("B", {0, 40}, kNoBody, true),
                                           picture("Pic", {0, 0}, 0, false)})}))});
    frames(3);
    std::vector<std::string> enters;
    for (const auto& e : ContactActor::events)
        if (e.rfind("enter:Pic", 0) == 0) enters.push_back(e);
    EXPECT_EQ(enters, (std::vector<std::string>{"enter:Pic<-C", "enter:Pic<-A", "enter:Pic<-B"}));
}

TEST_F(PhysicsTest, ChildColliderReportsToTheChildAndToTheBodysObject) {
    // The body's object is turned a quarter and scaled; its child sits 300 units
    // along the body's x axis, so in the world it is 600 units above the body.
    json part = obj("Part", {{"rect", rectAt({300, 0})},
                             {"components", {box({100, 100}), probe("part"), actor("part")}}});
    json holder = obj("Holder", {{"rect", rectAt({0, -300}, {2, 2, 1}, 90)},
                                 {"components", {body(0), probe("body")}},
                                 {"children", {part}}});
    start({scene("s", json::array({canvas({picture("Zone", {0, 300}, kNoBody, true, {50, 50}), holder})}))});
    frames(5);
    EXPECT_EQ(count("triggerEnter:part"), 1);
    EXPECT_EQ(count("triggerEnter:body"), 1);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_EQ(actorCount("enter:Zone<-Part"), 1);
    EXPECT_EQ(world().bodyCount(), 1);

    // The body carries the part with it.
    moveTo("Canvas/Holder", {-1000, -300});
    frames(5);
    EXPECT_EQ(count("triggerExit:part"), 1);
    EXPECT_EQ(count("triggerExit:body"), 1);
    EXPECT_EQ(count("triggerExit:Zone"), 1);
}

// --- Shapes follow the object ------------------------------------------------

struct ScaleCase {
    const char* label;
    std::function<void(GameObject& holder, GameObject& pic)> grow;
};

class ColliderTransformTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ColliderTransformTest, ReachesATriggerOnlyOnceItsWorldShapeDoes) {
    // A 200 x 40 picture at the origin; the zone's edge is 150 units away on x.
    json pic = picture("Pic", {0, 0}, 0, false, {200, 40});
    json holder = obj("Holder", {{"children", {pic}}});
    start({scene("s", json::array({canvas({picture("Zone", {200, 0}, kNoBody, true, {100, 100}), holder})}))});
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 0);
    GetParam().grow(find("Canvas/Holder"), find("Canvas/Holder/Pic"));
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, ColliderTransformTest,
    ::testing::Values(ScaleCase{"ownScale", [](GameObject&, GameObject& p) { p.transform().setLocalScale({2, 1, 1}); }},
                      ScaleCase{"parentScale", [](GameObject& h, GameObject&) { h.transform().setLocalScale({2, 2, 1}); }},
                      ScaleCase{"colliderSize", [](GameObject&, GameObject& p) {
                                    p.getComponent<BoxCollider2D>()->setSize({400, 40});
                                }},
                      ScaleCase{"colliderOffset", [](GameObject&, GameObject& p) {
                                    p.getComponent<BoxCollider2D>()->setOffset({100, 0});
                                }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, TurnedParentTurnsTheShape) {
    // A tall thin picture misses a zone to its right until its parent turns it flat.
    json pic = picture("Pic", {0, 0}, 0, false, {40, 400});
    json holder = obj("Holder", {{"children", {pic}}});
    start({scene("s", json::array({canvas({picture("Zone", {200, 0}, kNoBody, true, {100, 100}), holder})}))});
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 0);
    find("Canvas/Holder").transform().setLocalEulerAngles({0, 0, 90});
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
}

struct FlatCase {
    const char* label;
    Vec2 size;
    Vec3 scale;
};

class ZeroAreaTest : public PhysicsTest, public ::testing::WithParamInterface<FlatCase> {};

TEST_P(ZeroAreaTest, HasNoContactsUntilItHasAnArea) {
    const FlatCase& c = GetParam();
    json flat = picture("Pic", {0, 0}, 0, false, c.size);
    flat["rect"] = rectAt({0, 0}, c.scale);
    start({scene("s", json::array({canvas({picture("Zone", {0, 0}, kNoBody, true), flat})}))});
    frames(5);
    auto& collider = *find("Canvas/Pic").getComponent<BoxCollider2D>();
    EXPECT_FALSE(world().hasShape(collider));
    EXPECT_EQ(count("triggerEnter:Zone"), 0);

    collider.setSize({200, 200});
    find("Canvas/Pic").transform().setLocalScale({1, 1, 1});
    frames(3);
    EXPECT_TRUE(world().hasShape(collider));
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Flat, ZeroAreaTest,
                         ::testing::Values(FlatCase{"zeroWidth", {0, 200}, {1, 1, 1}},
                                           FlatCase{"zeroSize", {0, 0}, {1, 1, 1}},
                                           FlatCase{"zeroScaleY", {200, 200}, {1, 0, 1}},
                                           FlatCase{"zeroScale", {200, 200}, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- Solid contacts ----------------------------------------------------------

struct SolidCase {
    const char* label;
    int moverBody;
    int targetBody;
    const char* targetLayer;
    bool collide;
};

class SolidContactTest : public PhysicsTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidContactTest, BeginIsReportedOnceToBothSides) {
    const SolidCase& c = GetParam();
    json target = picture("Target", {300, 0}, c.targetBody, false);
    target["layer"] = c.targetLayer;
    json mover = picture("Mover", {0, 0}, c.moverBody, false);
    mover["layer"] = "player";
    start({scene("s", json::array({canvas({mover, target})}))},
          panelIgnoresPlayer());
    // 100 canvas units of gap; damped at 10 per second, 20 world units per second carry it ~216 units.
    find("Canvas/Mover").getComponent<Rigidbody2D>()->setVelocity({20, 0});
    frames(60);
    int expected = c.collide ? 1 : 0;
    EXPECT_EQ(count("collisionEnter:Mover"), expected);
    EXPECT_EQ(count("collisionEnter:Target"), expected);
    // Collision2D: the other side's object, and the receiver's own collider.
    EXPECT_EQ(actorCount("collision:Mover<-Target/Mover"), expected);
    EXPECT_EQ(actorCount("collision:Target<-Mover/Target"), expected);
    EXPECT_EQ(count("triggerEnter:Mover") + count("triggerEnter:Target"), 0);
    float moverRight = find("Canvas/Mover").transform().worldPosition().x / kCanvasScale + 100;
    float targetLeft = find("Canvas/Target").transform().worldPosition().x / kCanvasScale - 100;
    if (c.collide) EXPECT_LT(moverRight, targetLeft + 3);  // stopped (or pushed it) at its edge
    else EXPECT_GT(moverRight, targetLeft + 50);            // went into it
}

INSTANTIATE_TEST_SUITE_P(Solids, SolidContactTest,
                         ::testing::Values(SolidCase{"twoDynamic", 0, 0, "Default", true},
                                           SolidCase{"dynamicIntoStaticWorld", 0, kNoBody, "Default", true},
                                           SolidCase{"dynamicIntoKinematic", 0, 1, "Default", true},
                                           SolidCase{"kinematicIntoStaticWorld", 1, kNoBody, "Default", false},
                                           SolidCase{"layersKeptApart", 0, 0, "panel", false}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ConstraintCase {
    const char* label;
    int constraints;
    bool movesX, movesY;
};

class BodyMotionTest : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(BodyMotionTest, PushedPictureMovesItsObjectAndComesToRest) {
    const ConstraintCase& c = GetParam();
    json pic = picture("Pic", {0, 0}, 0, false);
    pic["components"][0]["constraints"] = c.constraints;
    start({scene("s", json::array({canvas({pic})}))});
    auto& rb = *find("Canvas/Pic").getComponent<Rigidbody2D>();
    rb.setVelocity({1, 1});
    frames(90);
    Vec3 p = find("Canvas/Pic").transform().worldPosition();
    // The default damping stops a push of 1 unit per second within about a tenth of a unit.
    if (c.movesX) EXPECT_GT(p.x, 0.05f);
    else EXPECT_FLOAT_EQ(p.x, 0);
    if (c.movesY) EXPECT_GT(p.y, 0.05f);
    else EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_LT(p.x, 0.15f);
    EXPECT_LT(p.y, 0.15f);
    frames(60);
    Vec3 later = find("Canvas/Pic").transform().worldPosition();
    EXPECT_NEAR(later.x, p.x, 1e-3);
    EXPECT_NEAR(later.y, p.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Constraints, BodyMotionTest,
                         ::testing::Values(ConstraintCase{"free", RigidbodyConstraints2D::None, true, true},
                                           ConstraintCase{"freezeX", RigidbodyConstraints2D::FreezePositionX, false, true},
                                           ConstraintCase{"freezeY", RigidbodyConstraints2D::FreezePositionY, true, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// --- Handlers that change the world mid-delivery ------------------------------

struct MischiefCase {
    const char* action;
    int zoneExits, pictureExits;  // what each side hears afterwards
    // Begins delivered after the first zone's handler ran: a picture it took
    // out of play (or a zone it took away) makes no further contact.
    int zone2Enters, pictureEnters;
};

class HandlerMischiefTest : public PhysicsTest, public ::testing::WithParamInterface<MischiefCase> {};

TEST_P(HandlerMischiefTest, ChangesInsideOnTriggerEnterAreSafe) {
    // Two zones over the same picture, both acting in the same step.
    json zone = picture("Zone", {100, 0}, kNoBody, true);
    zone["components"][2]["onEnter"] = GetParam().action;
    json zone2 = picture("Zone2", {-100, 0}, kNoBody, true);
    zone2["components"][2]["onEnter"] = GetParam().action;
    start({scene("s", json::array({canvas({zone, zone2, picture("Pic", {0, 0}, 0, false)})}))});
    frames(15);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_EQ(count("triggerExit:Zone"), GetParam().zoneExits);
    EXPECT_EQ(count("triggerExit:Pic"), GetParam().pictureExits);
    EXPECT_EQ(count("triggerEnter:Zone2"), GetParam().zone2Enters);
    EXPECT_EQ(count("triggerEnter:Pic"), GetParam().pictureEnters);
    EXPECT_EQ(count("triggerExit:Zone2"), 0);
    EXPECT_TRUE(errors().empty());
}

// The picture's begins come after the zone's (it was made last): a zone
// that takes it out of play leaves it nothing to hear, exits included.
INSTANTIATE_TEST_SUITE_P(Actions, HandlerMischiefTest,
                         ::testing::Values(MischiefCase{"destroyOther", 1, 0, 0, 0},
                                           MischiefCase{"disableOther", 1, 0, 0, 0},
                                           MischiefCase{"deactivateOther", 1, 0, 0, 0},
                                           MischiefCase{"reparentOther", 0, 0, 1, 2},
                                           MischiefCase{"destroySelf", 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.action); });

// --- Lifetimes while the game is frozen ----------------------------------------

struct FrozenEndCase {
    const char* label;
    std::function<void(Engine& e, GameObject& pic)> end;
    bool objectGone, bodyGone, colliderGone;
};

class FrozenEndTest : public PhysicsTest, public ::testing::WithParamInterface<FrozenEndCase> {};

TEST_P(FrozenEndTest, WhatWasDestroyedReadsUnsetAtTheFramesEndThoughNoStepRuns) {
    // The body and collider records hold their objects until the next physics
    // step, which never comes at time scale 0 (the settings panel's freeze).
    json pic = picture("Pic", {0, 0}, 0, false);
    json holder = obj("Holder", {{"children", {pic}}});
    start({scene("a", json::array({canvas({picture("Zone", {100, 0}, kNoBody, true), holder})})),
           scene("b", json::array())});
    frames(5);
    GameObject& p = find("Canvas/Holder/Pic");
    Ref<GameObject> object = refOf(&p);
    Ref<Rigidbody2D> body = refOf(*p.getComponent<Rigidbody2D>());
    Ref<BoxCollider2D> collider = refOf(*p.getComponent<BoxCollider2D>());
    engine->time().timeScale = 0;
    GetParam().end(*engine, p);
    EXPECT_TRUE(object.valid() && body.valid() && collider.valid());  // the rest of this frame still sees them
    frames(1);
    EXPECT_EQ(object.valid(), !GetParam().objectGone);
    EXPECT_EQ(body.valid(), !GetParam().bodyGone);
    EXPECT_EQ(collider.valid(), !GetParam().colliderGone);
    EXPECT_EQ(body.get() != nullptr, !GetParam().bodyGone);
    frames(30);  // still frozen, still unset
    EXPECT_EQ(object.valid(), !GetParam().objectGone);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, FrozenEndTest,
    ::testing::Values(FrozenEndCase{"objectDestroyed", [](Engine&, GameObject& p) { destroy(p); }, true, true, true},
                      FrozenEndCase{"parentDestroyed",
                                    [](Engine&, GameObject& p) { destroy(*p.parent()); }, true, true, true},
                      FrozenEndCase{"bodyDestroyed",
                                    [](Engine&, GameObject& p) { destroy(*p.getComponent<Rigidbody2D>()); },
                                    false, true, false},
                      FrozenEndCase{"colliderDestroyed",
                                    [](Engine&, GameObject& p) { destroy(*p.getComponent<BoxCollider2D>()); },
                                    false, false, true},
                      FrozenEndCase{"sceneSwitched", [](Engine& e, GameObject&) { e.scenes().loadScene(1); },
                                    true, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// --- Work from what changed -------------------------------------------------

struct MeetCase {
    const char* label;
    /// Brings the zone (a static trigger, idle until now) onto the resting picture.
    std::function<void(PhysicsTest& t, GameObject& holder, GameObject& zone)> bring;
    /// How the zone starts: {"active": false} and the like.
    json zoneExtra = json::object();
    bool zoneColliderOn = true;
    Vec2 zoneAt{600, 0};
};

class ComeToMeetTest : public PhysicsTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(ComeToMeetTest, AnIdleStaticTriggerThatChangesIsLookedAtAgain) {
    const MeetCase& c = GetParam();
    json zone = picture("Zone", c.zoneAt, kNoBody, true);
    zone["components"][0]["enabled"] = c.zoneColliderOn;
    zone.update(c.zoneExtra);
    json holder = obj("Holder", {{"children", {zone}}});
    json pic = picture("Pic", {0, 0}, 1, false);
    pic["layer"] = "player";
    start({scene("s", json::array({canvas({holder, pic})}))}, panelIgnoresPlayer());
    frames(40);  // both idle: the kinematic picture sleeps, the zone never moved
    EXPECT_EQ(count("triggerEnter:Zone"), 0);
    c.bring(*this, find("Canvas/Holder"), find("Canvas/Holder/Zone"));
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_EQ(count("triggerEnter:Pic"), 1);
    EXPECT_GE(probeOf("Canvas/Holder/Zone").stays, 3);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ComeToMeetTest,
    ::testing::Values(
        MeetCase{"zoneMoved", [](PhysicsTest&, GameObject&, GameObject& z) { z.transform().setAnchoredPosition({100, 0}); }},
        MeetCase{"holderMoved", [](PhysicsTest&, GameObject& h, GameObject&) { h.transform().setAnchoredPosition({-500, 0}); }},
        MeetCase{"holderScaled", [](PhysicsTest&, GameObject& h, GameObject&) { h.transform().setLocalScale({0.1f, 0.1f, 1}); }},
        MeetCase{"zoneGrown", [](PhysicsTest&, GameObject&, GameObject& z) {
                     z.getComponent<BoxCollider2D>()->setSize({1200, 200});
                 }},
        MeetCase{"zoneShifted", [](PhysicsTest&, GameObject&, GameObject& z) {
                     z.getComponent<BoxCollider2D>()->setOffset({-550, 0});
                 }},
        MeetCase{"zoneSwitchedOn", [](PhysicsTest&, GameObject&, GameObject& z) {
                     z.getComponent<BoxCollider2D>()->setEnabled(true);
                 }, json::object(), false, {100, 0}},
        MeetCase{"zoneActivated", [](PhysicsTest&, GameObject&, GameObject& z) { z.setActive(true); },
                 {{"active", false}}, true, {100, 0}},
        MeetCase{"holderActivated", [](PhysicsTest&, GameObject& h, GameObject&) {
                     h.setActive(false);  // switched off and on again between two steps
                     h.setActive(true);
                     h.transform().setAnchoredPosition({-500, 0});
                 }},
        MeetCase{"layerChanged", [](PhysicsTest&, GameObject&, GameObject& z) {
                     z.setLayer(z.tree()->services().get<const Project>().layerIndex("Default"));
                 }, {{"layer", "panel"}}, true, {100, 0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, APairWhoseBeginWasDroppedBeginsAfreshWhenStillOverlapping) {
    // The first zone's handler switches the picture's collider off, so the
    // second zone's begin of the same step is dropped; switched on again
    // before the next step, the picture lies on the second zone, idle.
    json zone = picture("Zone", {100, 0}, kNoBody, true);
    zone["components"][2]["onEnter"] = "disableOther";
    start({scene("s", json::array({canvas({zone, picture("Zone2", {-100, 0}, kNoBody, true),
                                           picture("Pic", {0, 0}, 1, false)})}))});
    for (int i = 0; i < 10 && count("triggerEnter:Zone") == 0; ++i) frames(1);
    ASSERT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_EQ(count("triggerEnter:Zone2"), 0);
    find("Canvas/Pic").getComponent<BoxCollider2D>()->setEnabled(true);
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone2"), 1);
    EXPECT_EQ(count("triggerExit:Zone2"), 0);
    EXPECT_TRUE(errors().empty());
}

TEST_F(PhysicsTest, IdlePairsCostNoQueryAndStillStay) {
    // One pair overlapping at rest, one picture and one zone apart at rest.
    start({scene("s", json::array({canvas({picture("Zone", {100, 0}, kNoBody, true), picture("Pic", {0, 0}, 1, false),
                                           picture("Far", {-800, 0}, 1, false),
                                           picture("FarZone", {800, 300}, kNoBody, true)})}))});
    frames(40);
    ASSERT_EQ(count("triggerEnter:Zone"), 1);
    uint64_t queries = world().overlapQueries();
    int stays = probeOf("Canvas/Zone").stays;
    frames(30);  // 25 steps
    EXPECT_EQ(world().overlapQueries(), queries);
    EXPECT_EQ(probeOf("Canvas/Zone").stays, stays + 25);  // the pair goes on all the same
    EXPECT_EQ(count("triggerExit:Zone"), 0);

    // One picture moves: its own pairs are looked for once, nobody else's.
    moveTo("Canvas/Far", {-700, 0});
    frames(30);
    EXPECT_EQ(world().overlapQueries(), queries + 1);
    EXPECT_EQ(count("triggerEnter:FarZone"), 0);
    EXPECT_TRUE(errors().empty());
}

TEST_F(PhysicsTest, ARowAtRestWokenAtOneEndMovesAsOne) {
    // Three pictures touching in a row fall asleep together; a push at one end
    // reaches the far one through Box2D's island, and its object must follow.
    start({scene("s", json::array({canvas({picture("A", {0, 0}, 0, false), picture("B", {200, 0}, 0, false),
                                           picture("C", {400, 0}, 0, false)})}))});
    frames(90);
    float before = find("Canvas/C").transform().worldPosition().x;
    find("Canvas/A").getComponent<Rigidbody2D>()->setVelocity({20, 0});
    frames(30);
    float after = find("Canvas/C").transform().worldPosition().x;
    EXPECT_GT(after, before + 0.05f);
    EXPECT_TRUE(errors().empty());
}

struct BodyChangeCase {
    const char* label;
    /// Gives "Canvas/HolderA/Part" to HolderB's body; false when it should be static world before.
    std::function<void(GameObject& a, GameObject& b, GameObject& part)> give;
    bool startsOnA;
};

class ColliderChangesBodyTest : public PhysicsTest, public ::testing::WithParamInterface<BodyChangeCase> {};

TEST_P(ColliderChangesBodyTest, MovesWithItsNewBodyAndReportsToIt) {
    const BodyChangeCase& c = GetParam();
    json part = obj("Part", {{"components", {box({100, 100}), probe("part")}}});
    json a = obj("HolderA", {{"rect", rectAt({-600, 0})}, {"children", {part}}});
    if (c.startsOnA) a["components"] = {body(1), probe("bodyA")};
    json b = obj("HolderB", {{"rect", rectAt({-600, 300})}, {"components", {body(1), probe("bodyB")}}});
    start({scene("s", json::array({canvas({picture("Zone", {600, 0}, kNoBody, true), a, b})}))});
    frames(5);
    auto& collider = *find("Canvas/HolderA/Part").getComponent<BoxCollider2D>();
    EXPECT_EQ(collider.attachedRigidbody(), c.startsOnA ? find("Canvas/HolderA").getComponent<Rigidbody2D>() : nullptr);
    c.give(find("Canvas/HolderA"), find("Canvas/HolderB"), find("Canvas/HolderA/Part"));
    GameObject& holder = *collider.gameObject().parent();
    EXPECT_EQ(collider.attachedRigidbody(), holder.getComponent<Rigidbody2D>());
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 0);
    // The holder carries the part onto the zone.
    Vec3 p = collider.transform().worldPosition(), at = holder.transform().worldPosition();
    holder.transform().setWorldPosition({at.x + 600 * kCanvasScale - p.x, at.y - p.y, at.z});
    frames(5);
    EXPECT_EQ(count("triggerEnter:Zone"), 1);
    EXPECT_EQ(count("triggerEnter:part"), 1);
    EXPECT_EQ(count("triggerEnter:bodyB") + count("triggerEnter:bodyA2"), 1);
    EXPECT_EQ(count("triggerEnter:bodyA"), 0);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, ColliderChangesBodyTest,
    ::testing::Values(BodyChangeCase{"reparented", [](GameObject&, GameObject& b, GameObject& p) { p.setParent(&b); }, true},
                      BodyChangeCase{"bodyAddedAbove", [](GameObject& a, GameObject&, GameObject&) {
                                         a.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
                                         a.addComponent<Probe>().label = "bodyA2";
                                     }, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsTest, SceneSwitchDropsPairsWithoutMessages) {
    json overlap = json::array({canvas({picture("Zone", {100, 0}, kNoBody, true), picture("Pic", {0, 0}, 0, false)})});
    start({scene("a", overlap), scene("b", overlap)});
    frames(5);
    engine->scenes().loadScene(1);
    frames(5);
    EXPECT_EQ(count("triggerExit:Zone") + count("triggerExit:Pic"), 0);
    // The new scene's pair is a pair of its own.
    EXPECT_EQ(count("triggerEnter:Zone"), 2);
    EXPECT_EQ(world().bodyCount(), 1);
    EXPECT_EQ(world().shapeCount(), 2);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace pr::test
