// The draggable pictures, driven by real pointer events at window pixels and
// real physics contacts: how a picture follows the finger, when its contacts
// begin, and where each kind of picture stays after release.
#include <gtest/gtest.h>

#include <map>

#include "audio/AudioManager.h"
#include "drag/ItemsDrag.h"
#include "platform/animation/Tween.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/DragFixture.h"
#include "support/Probe.h"

namespace pr::test {
namespace {

constexpr float kEps = 1e-3f;

class PictureTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        Probe::events.clear();
    }
    BoxCollider2D* box(const std::string& path) { return find(path).getComponent<BoxCollider2D>(); }
    Rigidbody2D* body(const std::string& path) { return find(path).getComponent<Rigidbody2D>(); }
};

struct FollowCase {
    int windowHeight;
    Vec2 expected;  // anchored position moved by a drag of (10, -4) pixels (y up)
};

class FollowTest : public PictureTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, PictureMovesExactlyAsFarAsTheFinger) {
    start({scene("s", json::array({registry(), canvas({obj("Shelf", {{"children", {picture("Pic", "DragImageObjects", {0, 0})}}})})}))});
    engine->setWindowSize(GetParam().windowHeight * 16 / 9, GetParam().windowHeight);
    frames(1);
    Vec2 at = screenCentre("Canvas/Shelf/Pic");
    finger().down(at);
    GameObject& pic = find("Canvas/front/Pic");
    Vec2 before = pic.transform().anchoredPosition();
    finger().move(at + Vec2{10, 4});  // window pixels: y grows downwards
    Vec2 moved = pic.transform().anchoredPosition() - before;
    EXPECT_NEAR(moved.x, GetParam().expected.x, kEps);
    EXPECT_NEAR(moved.y, GetParam().expected.y, kEps);
}

INSTANTIATE_TEST_SUITE_P(ScaleFactors, FollowTest,
                         ::testing::Values(FollowCase{1080, {10, -4}}, FollowCase{2160, {5, -2}}));

TEST_F(PictureTest, ATapLiftsThePictureAndPutsItBackInPlaceOnTop) {
    start({scene("s", json::array({registry(), canvas({obj("Shelf", {{"children", {picture("Pic", "DragImageObjects", {-300, 0}),
                                                                       picture("Other", "DragImageObjects", {300, 0})}}})})}))});
    Vec3 was = find("Canvas/Shelf/Pic").transform().worldPosition();
    EXPECT_FALSE(box("Canvas/Shelf/Pic")->isEnabled());
    EXPECT_EQ(body("Canvas/Shelf/Pic")->bodyType(), BodyType::Kinematic);
    Vec2 at = screenCentre("Canvas/Shelf/Pic");
    finger().down(at);
    EXPECT_EQ(find("Canvas/front/Pic").parent()->name(), "front");
    finger().up(at);
    GameObject& pic = find("Canvas/Shelf/Pic");
    EXPECT_NEAR(pic.transform().worldPosition().x, was.x, kEps);
    EXPECT_NEAR(pic.transform().worldPosition().y, was.y, kEps);
    EXPECT_EQ(pic.siblingIndex(), 1);  // drawn above its former sibling
    EXPECT_TRUE(box("Canvas/Shelf/Pic")->isEnabled());
    EXPECT_EQ(body("Canvas/Shelf/Pic")->bodyType(), BodyType::Dynamic);
}

TEST_F(PictureTest, ContactsBeginAtReleaseNotBeforeAndNotDuringTheCarry) {
    start({scene("s", json::array({registry(), canvas({target("Slot", {0, 0}), target("OnTheWay", {400, 0}),
                                           obj("Shelf", {{"children", {picture("Pic", "DragImageObjects", {0, 0})}}})})}))});
    frames(10);  // lying over the slot from the start: no contact yet
    EXPECT_EQ(contacts("triggerEnter", "Slot"), 0);
    finger().drag("Canvas/Shelf/Pic", screenCentre("Canvas/OnTheWay") + Vec2{400, 0});  // carried across OnTheWay
    frames(3);
    EXPECT_EQ(contacts("triggerEnter", "OnTheWay"), 0);
    EXPECT_EQ(contacts("triggerEnter", "Slot"), 0);
    finger().drag("Canvas/Shelf/Pic", screenCentre("Canvas/Slot"));
    frames(3);
    EXPECT_EQ(contacts("triggerEnter", "Slot"), 1);
    EXPECT_EQ(contacts("triggerEnter", "OnTheWay"), 0);
    finger().down(screenCentre("Canvas/Shelf/Pic"));  // picked up again: the collider goes off
    frames(2);
    EXPECT_EQ(contacts("triggerExit", "Slot"), 1);
}

TEST_F(PictureTest, ColliderKeepsTheSizeItWasAddedWith) {
    start({scene("s", json::array({registry(), canvas({obj("Shelf", {{"children", {picture("Pic", "Level5DragImages", {0, 0})}}})})}))});
    BoxCollider2D* c = box("Canvas/Shelf/Pic");
    EXPECT_NEAR(c->size().x, 100, kEps);  // half the width
    EXPECT_NEAR(c->size().y, 100, kEps);  // the full height
    find("Canvas/Shelf/Pic").transform().setSizeDelta({400, 400});
    Vec2 at = screenCentre("Canvas/Shelf/Pic");
    finger().down(at);
    finger().up(at);
    EXPECT_NEAR(box("Canvas/front/Pic")->size().x, 100, kEps);
}

TEST_F(PictureTest, AStrippedPictureGetsBodyAndColliderBackAtTheNextPickUp) {
    start({scene("s", json::array({registry(), canvas({obj("Shelf", {{"children", {picture("Pic", "DragImageObjects", {0, 0})}}}),
                                           obj("Target")})}))});
    GameObject& pic = find("Canvas/Shelf/Pic");
    pic.setParent(&find("Canvas/Target"));  // a target took it in and stripped it
    destroy(*box("Canvas/Target/Pic"));
    destroy(*body("Canvas/Target/Pic"));
    frames(1);
    ASSERT_EQ(box("Canvas/Target/Pic"), nullptr);
    Vec2 at = screenCentre("Canvas/Target/Pic");
    finger().down(at);
    ASSERT_NE(body("Canvas/front/Pic"), nullptr);
    EXPECT_EQ(body("Canvas/front/Pic")->bodyType(), BodyType::Kinematic);
    EXPECT_FALSE(box("Canvas/front/Pic")->isEnabled());
    finger().up(at);
    EXPECT_EQ(pic.parent()->name(), "Shelf");  // back under its own parent, not the target
    EXPECT_TRUE(box("Canvas/Shelf/Pic")->isEnabled());
    EXPECT_EQ(body("Canvas/Shelf/Pic")->bodyType(), BodyType::Dynamic);
}

// A hand strips what it holds; a plain level item is lifted out of it again
// and stays in the top layer with a new collider and body.
TEST_F(PictureTest, AStrippedLevelItemIsLiftedOutAndGetsANewColliderAtRelease) {
    start({scene("Level_4", json::array({registry(), canvas({obj("Shelf", {{"children", {picture("Pic", "ItemsDragLevel4", {0, 0})}}}),
                                                 obj("Hand")})}))});
    GameObject& pic = find("Canvas/Shelf/Pic");
    pic.setParent(&find("Canvas/Hand"));
    destroy(*box("Canvas/Hand/Pic"));
    destroy(*body("Canvas/Hand/Pic"));
    frames(1);
    Vec2 at = screenCentre("Canvas/Hand/Pic");
    finger().down(at);
    ASSERT_EQ(pic.parent()->name(), "front");
    ASSERT_NE(body("Canvas/front/Pic"), nullptr);
    EXPECT_EQ(body("Canvas/front/Pic")->bodyType(), BodyType::Kinematic);
    EXPECT_EQ(box("Canvas/front/Pic"), nullptr);  // nothing to meet while held
    finger().move(at + Vec2{120, 0});
    finger().up(at + Vec2{120, 0});
    EXPECT_EQ(pic.parent()->name(), "front");
    ASSERT_NE(box("Canvas/front/Pic"), nullptr);
    EXPECT_TRUE(box("Canvas/front/Pic")->isEnabled());
    EXPECT_NEAR(box("Canvas/front/Pic")->size().x, 100, kEps);  // half of the 200 wide picture
    EXPECT_EQ(body("Canvas/front/Pic")->bodyType(), BodyType::Dynamic);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// What a pick-up and the release that follows do to a picture that lies tilted
// and shrunk, for each member of the family: the upright is set at pick-up by
// those that do, and each member leaves the picture at its own size at
// release. It lies either tilted and shrunk itself, or upright at scale 1 in a
// tilted, shrunk holder (as in a seated figure's hand); there a scale set
// before the lift into the top layer does not last, as the lift keeps the
// picture's size on screen: only a scale set again at release brings it to
// full size.
struct PoseCase {
    const char* component;
    const char* scene;
    bool inHolder;  // lies in the tilted, shrunk holder; otherwise is tilted and shrunk itself
    bool upright;   // set upright at pick-up (and so at release); otherwise it keeps its tilt
    float size;     // its size once released: world scale over the canvas'
};
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.component << (c.inHolder ? " in the holder" : ""); }

class PoseTest : public PictureTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, PickUpAndReleaseSetTheUprightAndTheSizeTheMemberSays) {
    const PoseCase& c = GetParam();
    constexpr float kTilt = 30, kShrink = 0.5f;
    start({scene(c.scene, json::array({registry(), canvas({obj("Holder", {{"children", {picture("Pic", c.component, {0, 0})}}})})}))});
    RectTransform& lying = find(c.inHolder ? "Canvas/Holder" : "Canvas/Holder/Pic").transform();
    lying.setLocalEulerAngles({0, 0, kTilt});
    lying.setLocalScale({kShrink, kShrink, 1});
    frames(1);
    const float canvasScale = find("Canvas").transform().localScale().x;
    GameObject& pic = find("Canvas/Holder/Pic");
    ASSERT_NEAR(pic.transform().worldRotation(), kTilt, kEps);
    const float tilt = c.upright ? 0 : kTilt;
    Vec2 at = screenCentre(pic.path());
    finger().down(at);
    ASSERT_EQ(engine->pointer().receiver(), &pic);
    EXPECT_NEAR(pic.transform().worldRotation(), tilt, kEps) << "held";
    finger().move(at + Vec2{100, 40});
    finger().up(at + Vec2{100, 40});
    frames(2);
    EXPECT_NEAR(pic.transform().worldRotation(), tilt, kEps) << "released";
    EXPECT_NEAR(pic.transform().lossyScale().x / canvasScale, c.size, 1e-4f) << "released, under " << pic.parent()->path();
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Members, PoseTest,
    ::testing::Values(PoseCase{"DragImageObjects", "Level_2", false, true, 1},  // scale 1 in its own parent
                      PoseCase{"DragImageObjects", "Level_2", true, true, 0.5f},
                      PoseCase{"ItemsDrag", "Level_4", false, true, 0.5f},  // the kitchen's food: upright, its size kept
                      PoseCase{"ItemsDrag", "Level_4", true, true, 0.5f},
                      PoseCase{"ItemsDragLevel4", "Level_4", false, false, 0.5f},
                      PoseCase{"ItemsDragLevel4", "Level_4", true, false, 0.5f},
                      PoseCase{"Level5DragImages", "Level_5", false, true, 1},  // an instrument: full size at release
                      PoseCase{"Level5DragImages", "Level_5", true, true, 1},
                      PoseCase{"Level1Drag", "Level_1", false, false, 0.5f},
                      PoseCase{"Level1Drag", "Level_1", true, false, 0.5f}),
    [](const auto& info) { return std::string(info.param.component) + (info.param.inHolder ? "InAHolder" : "Itself"); });

struct ReleaseCase {
    const char* label;
    const char* scene;
    const char* component;
    const char* name;
    const char* parent;  // where the released picture stays
    int sibling;         // -1: last
};

class ReleaseRuleTest : public PictureTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseRuleTest, ReleasedPictureStaysWhereItsRuleSays) {
    const ReleaseCase& c = GetParam();
    start({scene(c.scene, json::array({registry(), canvas({obj("Shelf", {{"children", {picture(c.name, c.component, {0, 0})}}}),
                                              obj("Mark")})}))});
    find("Canvas/front").setParent(&find("Canvas"));  // "front" last, then an earlier picture already in it
    find("Canvas/Mark").setParent(&find("Canvas/front"));
    Vec2 at = screenCentre(std::string("Canvas/Shelf/") + c.name);
    finger().drag(std::string("Canvas/Shelf/") + c.name, at + Vec2{120, -60});
    GameObject* pic = engine->tree().find(c.name);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->parent()->name(), c.parent);
    int expected = c.sibling < 0 ? pic->parent()->childCount() - 1 : c.sibling;
    EXPECT_EQ(pic->siblingIndex(), expected);
    Vec2 now = screenCentre(pic->path());
    EXPECT_NEAR(now.x, at.x + 120, 0.5f);  // stays where the finger left it
    EXPECT_NEAR(now.y, at.y - 60, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Members, ReleaseRuleTest,
    ::testing::Values(ReleaseCase{"plainPutBack", "Level_2", "DragImageObjects", "Pic", "Shelf", -1},
                      ReleaseCase{"level4ItemStaysOnTop", "Level_2", "ItemsDragLevel4", "Pic", "front", -1},
                      ReleaseCase{"gemStaysOnTop", "Level_1", "Level1Drag", "Gem", "front", -1},
                      ReleaseCase{"itemPutBack", "Level_2", "ItemsDrag", "Pic", "Shelf", -1},
                      ReleaseCase{"itemInLevel4Behind", "Level_4", "ItemsDrag", "Pic", "front", 0},
                      ReleaseCase{"giftInFront", "Level_3", "ItemsDrag", "gift", "front", -1}),
    [](const auto& info) { return std::string(info.param.label); });

// What each member of the family does to its body, its collider and the
// sound registry as it rests, is held and is released (twice, so that a member
// that strips its collider at each pick-up shows it each time).
enum class Collider { None, Off, On };

struct MemberCase {
    const char* component;
    bool playsDrop;  // the pick-up sound; no member plays any other
    Collider resting, held, released;
};

class MemberStateTest : public PictureTest, public ::testing::WithParamInterface<MemberCase> {
protected:
    Collider colliderOf(GameObject& o) {
        BoxCollider2D* c = o.getComponent<BoxCollider2D>();
        return !c ? Collider::None : c->isEnabled() ? Collider::On : Collider::Off;
    }
    void expectState(const char* when, Collider collider, BodyType bodyType) {
        SCOPED_TRACE(when);
        GameObject& pic = *engine->tree().find("Pic");
        EXPECT_EQ(colliderOf(pic), collider);
        ASSERT_NE(pic.getComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(pic.getComponent<Rigidbody2D>()->bodyType(), bodyType);
    }
    /// How often each sound of the registry but the music was started.
    std::map<std::string, int> effectStarts() {
        std::map<std::string, int> n;
        for (const Sound& s : AudioManager::instance->sounds)
            if (s.name != "Music" && s.source->starts() > 0) n[s.name] = s.source->starts();
        return n;
    }
};

TEST_P(MemberStateTest, BodyColliderAndSoundFollowTheMembersSteps) {
    const MemberCase& c = GetParam();
    start({scene("Level_2", json::array({registry(), canvas({obj("Shelf", {{"children", {picture("Pic", c.component, {0, 0})}}})})}))});
    expectState("resting", c.resting, BodyType::Kinematic);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("pick-up " + std::to_string(round));
        Vec2 at = screenCentre(engine->tree().find("Pic")->path());
        finger().down(at);
        expectState("held", c.held, BodyType::Kinematic);
        std::map<std::string, int> expected;
        if (c.playsDrop) expected["drop"] = round;
        EXPECT_EQ(effectStarts(), expected);
        finger().move(at + Vec2{150, 80});
        finger().up(at + Vec2{150, 80});
        expectState("released", c.released, BodyType::Dynamic);
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Members, MemberStateTest,
    ::testing::Values(MemberCase{"DragImageObjects", true, Collider::Off, Collider::Off, Collider::On},
                      MemberCase{"ItemsDrag", true, Collider::Off, Collider::None, Collider::On},
                      MemberCase{"ItemsDragLevel4", false, Collider::Off, Collider::Off, Collider::On},
                      MemberCase{"Level1Drag", false, Collider::On, Collider::Off, Collider::On},
                      MemberCase{"Level5DragImages", false, Collider::Off, Collider::Off, Collider::On}),
    [](const auto& info) { return std::string(info.param.component); });

TEST_F(PictureTest, GemsAreTaggedDiamondWhateverTheSceneSaid) {
    start({scene("Level_1", json::array({registry(), canvas({picture("Gem", "Level1Drag", {0, 0}, {{"tag", "items"}})})}))});
    EXPECT_EQ(find("Canvas/Gem").tag(), "diamond");
    EXPECT_TRUE(box("Canvas/Gem")->isEnabled());  // a gem's collider is on from the start
}

// The used-up cycle of an item a face eats.
class UsedUpTest : public PictureTest {
protected:
    /// `realFace`: the face is a drop target that eats what lands on it;
    /// otherwise a plain object, and the test does the eating itself.
    void startWith(bool holder, bool realFace = false) {
        json item = picture("Food", "ItemsDrag", {-200, 0}, {{"tag", "food"}});
        if (holder) item["components"].back()["holder"] = "Canvas/Holder";
        json scroll = obj("Scroll View", {{"components", {{{"type", "ScrollRect"}, {"content", "Canvas/Scroll View/List"}}}},
                                          {"children", {obj("List", {{"children", {item}}})}}});
        json face = obj("Face", {{"rect", {{"anchoredPosition", {300, -200}}, {"sizeDelta", {200, 200}}}}});
        if (realFace) {
            face["tag"] = "face";
            face["components"] = {{{"type", "Image"}},
                                  {{"type", "BoxCollider2D"}, {"size", {200, 200}}, {"isTrigger", true}},
                                  {{"type", "TriggerItems"}}};
        }
        start({scene("Level_2", json::array({registry(), canvas({scroll, obj("Holder", {{"rect", {{"anchoredPosition", {500, 300}}}}}),
                                                     face})}))});
    }
    GameObject& food() { return *engine->tree().find("Food"); }
    ScrollRect& scroll() { return *find("Canvas/Scroll View").getComponent<ScrollRect>(); }
    /// What the face does: take the item in, switch the list off, shrink it away.
    void eat() {
        food().setParent(&find("Canvas/Face"));
        scroll().setEnabled(false);
        scaleTo(food().transform(), {0, 0, 0}, 0.5f, Ease::InOutCubic);
    }
    /// Seconds until the item is back at scale 1, in frames of 1/60 s.
    double secondsUntilBack() {
        for (int i = 1; i <= 120; ++i) {
            frames(1);
            if (food().transform().localScale().x == 1 && food().parent()->name() == "List") return i / 60.0;
        }
        return -1;
    }
};

TEST_F(UsedUpTest, EatenItemComesBackAtItsHolderAndTheListSwitchesOnASecondLater) {
    startWith(true);
    eat();
    double back = secondsUntilBack();
    // The x scale falls below 0.1 about 0.354 s into the shrink and the return runs
    // 0.2 s later; the watch sees a tween's step a frame late, and the due time
    // waits for the next frame: up to three frames of 1/60 s in all.
    EXPECT_NEAR(back, 0.554, 0.05);
    Vec3 holder = find("Canvas/Holder").transform().worldPosition();
    EXPECT_NEAR(food().transform().worldPosition().x, holder.x, kEps);
    EXPECT_NEAR(food().transform().worldPosition().y, holder.y, kEps);
    EXPECT_FALSE(scroll().isEnabled());
    engine->runSeconds(0.95);
    EXPECT_FALSE(scroll().isEnabled());
    engine->runSeconds(0.3);  // the last of the returns, 0.2 s later, schedules the last switch
    EXPECT_TRUE(scroll().isEnabled());
    EXPECT_EQ(food().getComponent<BoxCollider2D>(), nullptr);  // comes back without a collider
}

TEST_F(UsedUpTest, WithoutHolderItComesBackWhereItWasEaten) {
    startWith(false);
    Vec3 face = find("Canvas/Face").transform().worldPosition();
    food().transform().setWorldPosition(face);
    eat();
    EXPECT_GT(secondsUntilBack(), 0);
    EXPECT_NEAR(food().transform().worldPosition().x, face.x, kEps);
    EXPECT_NEAR(food().transform().worldPosition().y, face.y, kEps);
}

TEST_F(UsedUpTest, OnlyTheXScaleBelowTheMarkCounts) {
    startWith(false);
    const std::pair<Vec3, bool> cases[] = {{{0.05f, 1, 1}, true}, {{0.1f, 1, 1}, false}, {{1, 0.01f, 1}, false}};
    for (const auto& [scale, returns] : cases) {
        food().transform().setLocalScale(scale);
        engine->runSeconds(0.5);
        EXPECT_EQ(food().transform().localScale() == (Vec3{1, 1, 1}), returns) << scale.x << " " << scale.y;
        food().transform().setLocalScale({1, 1, 1});
        engine->runSeconds(1.5);
    }
}

TEST_F(UsedUpTest, AFaceEatsTheDroppedItemAndItComesBackToBeUsedAgain) {
    startWith(true, true);
    Vec3 holder = find("Canvas/Holder").transform().worldPosition();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Vec2 from = screenCentre(food().path()), to = screenCentre("Canvas/Face");
        finger().down(from);
        ASSERT_NE(food().getComponent<Rigidbody2D>(), nullptr);  // a new body once the face took the old one
        EXPECT_EQ(food().getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
        finger().moveAlong(from, to);
        finger().up(to);
        frames(2);  // the released item's new collider meets the face
        ASSERT_EQ(food().parent()->name(), "Face");
        EXPECT_FALSE(scroll().isEnabled());
        EXPECT_EQ(food().getComponent<Rigidbody2D>(), nullptr);
        ASSERT_NE(food().getComponent<BoxCollider2D>(), nullptr);
        EXPECT_FALSE(food().getComponent<BoxCollider2D>()->isEnabled());
        double back = secondsUntilBack();
        EXPECT_NEAR(back, 0.554, 0.08);  // the shrink began a frame or two before
        EXPECT_NEAR(food().transform().worldPosition().x, holder.x, kEps);
        EXPECT_NEAR(food().transform().worldPosition().y, holder.y, kEps);
        EXPECT_EQ(food().getComponent<BoxCollider2D>(), nullptr);
        EXPECT_EQ(food().getComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(find("Canvas/Face").childCount(), 0);
        engine->runSeconds(1.3);
        EXPECT_TRUE(scroll().isEnabled());
        int eaten = 0;
        for (const Sound& snd : AudioManager::instance->sounds)
            if (snd.name == "Eating") eaten = snd.source->starts();
        EXPECT_EQ(eaten, round);
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(UsedUpTest, TheResetPlaceIsWhereTheItemWasPickedUpNotWhereItWasMade) {
    startWith(false);
    // The list scrolled the item away from where it was made, twice.
    const Vec2 places[] = {{-600, 250}, {-450, -300}};
    for (Vec2 place : places) {
        SCOPED_TRACE(place.x);
        food().transform().setAnchoredPosition(place);
        frames(1);
        Vec3 pickedUp = food().transform().worldPosition();
        finger().drag(food().path(), screenCentre("Canvas/Holder"));
        finger().drag(food().path(), screenCentre("Canvas/Face"));  // a second pick-up keeps the first place
        food().getComponent<ItemsDrag>()->PositionReset();
        EXPECT_NEAR(food().transform().worldPosition().x, pickedUp.x, kEps);
        EXPECT_NEAR(food().transform().worldPosition().y, pickedUp.y, kEps);
        frames(1);
    }
}

TEST_F(UsedUpTest, PositionResetUsesTheFirstPickUpSinceTheLastReturn) {
    startWith(false);
    Vec3 first = food().transform().worldPosition();
    finger().drag("Canvas/Scroll View/List/Food", screenCentre("Canvas/Holder"));
    finger().drag("Canvas/Scroll View/List/Food", screenCentre("Canvas/Face"));
    food().getComponent<ItemsDrag>()->PositionReset();
    EXPECT_NEAR(food().transform().worldPosition().x, first.x, kEps);
    EXPECT_NEAR(food().transform().worldPosition().y, first.y, kEps);
    EXPECT_EQ(food().transform().worldPosition().z, 0);
    EXPECT_EQ(food().parent()->name(), "List");
}

}  // namespace
}  // namespace pr::test
