// The scene tree: transforms through the tree, re-parenting, lookups, the
// lifecycle steps, destruction at the end of the frame and spawned copies.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace pr::test {
namespace {

// Slack for the round-off that sines, cosines and divisions by a scale leave in a float. The cache
// tests do without it and compare exactly.
constexpr float kEps = 1e-3f;

// Compares one axis at a time, so a failure prints the axis that is off.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

// The "rect" entry of a scene object. Its turn is about z alone, and its size is fixed at 200 by
// 100, so a case that depends on the size can count on those numbers. Anchors and pivot are left
// out and stay as the loader has them.
json rect(Vec2 pos, float rotation = 0, Vec3 scale = {1, 1, 1}) {
    return {{"anchoredPosition", {pos.x, pos.y}},
            {"localEulerAngles", {0, 0, rotation}},
            {"localScale", {scale.x, scale.y, scale.z}},
            {"sizeDelta", {200, 100}}};
}

class SceneTreeTest : public EngineTest {
public:
    // Public, like resize, because the changes in CacheCase are plain lambdas outside the fixture:
    // they are handed an EngineTest and cast it down to reach these two.
    GameObject& findOther() { return find("Canvas/Other"); }
    /// A new window size, taken by the canvas at the next frame.
    void resize(int w, int h) {
        engine->setWindowSize(w, h);
        frames(1);
    }
};

// The "from" values pose the first parent A, the "to" values the second parent B. The picture's
// own rect is the same in each case.
struct ReparentCase {
    const char* label;
    float fromRot;
    Vec3 fromScale;
    float toRot;
    Vec3 toScale;
};

class ReparentTest : public SceneTreeTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldPoseAndBecomesLastChild) {
    const ReparentCase& c = GetParam();
    // B starts with two children, so that "becomes last child" can be told from "becomes first
    // child". The picture has a turn and a scale of its own, so even the plain case has something
    // to lose.
    start({scene("s", json::array({
                          obj("A", {{"rect", rect({100, 50}, c.fromRot, c.fromScale)},
                                    {"children", {obj("Pic", {{"rect", rect({30, -20}, 15, {1.5f, 1.5f, 1})}})}}}),
                          obj("B", {{"rect", rect({-300, 200}, c.toRot, c.toScale)},
                                    {"children", {obj("First"), obj("Second")}}}),
                      }))});
    GameObject& pic = find("A/Pic");
    GameObject& b = find("B");
    // A copy, not a reference: auto drops one, so the later moves cannot change what is compared
    // against.
    auto before = pic.transform().worldPose();
    // With one argument the world pose is kept and the local values are worked out anew. In the
    // "rotated" case the picture stands at 30 + 15 = 45 degrees in the world, so under B, turned
    // by -75, its own turn has to become 120. Passing false as the second argument keeps the local
    // values instead.
    pic.setParent(&b);
    auto after = pic.transform().worldPose();
    expectNear(after.position, before.position);
    EXPECT_NEAR(after.rotation, before.rotation, kEps);
    expectNear(after.scale, before.scale);
    EXPECT_EQ(pic.parent(), &b);
    // First and Second hold the places 0 and 1.
    EXPECT_EQ(pic.siblingIndex(), 2);
    // And back again: nothing drifts.
    pic.setParent(&find("A"));
    // The round trip is judged by the local values too, against the numbers the scene was written
    // with. The angle is compared as a plain number, so 375 or -345 would fail although they look
    // the same on the screen.
    expectNear(pic.transform().worldPosition(), before.position);
    expectNear(pic.transform().localScale(), {1.5f, 1.5f, 1});
    EXPECT_NEAR(pic.transform().localEulerAngles().z, 15, kEps);
}

// Where a parent is both turned and scaled, the scale is the same along x and y; the uneven scales
// come with parents that are not turned.
INSTANTIATE_TEST_SUITE_P(Parents, ReparentTest,
                         ::testing::Values(ReparentCase{"plain", 0, {1, 1, 1}, 0, {1, 1, 1}},
                                           ReparentCase{"rotated", 30, {1, 1, 1}, -75, {1, 1, 1}},
                                           ReparentCase{"scaled", 0, {2, 2, 1}, 0, {0.5f, 0.5f, 1}},
                                           ReparentCase{"rotatedAndScaled", 45, {2, 2, 1}, 120, {0.25f, 0.25f, 1}},
                                           ReparentCase{"unevenScale", 0, {2, 0.5f, 1}, 0, {0.5f, 3, 1}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneTreeTest, AnchoredPositionMovesWithParentScaleAndRotation) {
    start({scene("s", json::array({obj("P", {{"rect", rect({10, 0}, 90, {2, 2, 1})},
                                             {"children", {obj("C", {{"rect", rect({5, 0})}})}}})}))});
    // The child's (5, 0) turns with the parent by 90 degrees and doubles.
    expectNear(find("P/C").transform().worldPosition(), {10, 10, 0});
    // The same sum backwards. The world's origin lies (-10, 0) from P; turned back by 90 degrees
    // that is (0, 10), and halved by P's scale (0, 5).
    find("P/C").transform().setWorldPosition({0, 0, 0});
    EXPECT_NEAR(find("P/C").transform().anchoredPosition().x, 0, kEps);
    EXPECT_NEAR(find("P/C").transform().anchoredPosition().y, 5, kEps);
}

TEST_F(SceneTreeTest, StretchedAnchorsFollowParentSize) {
    // With the anchors on opposite corners, sizeDelta is what is added to the parent's size: 400 -
    // 20 = 380 wide and 300 - 10 = 290 high.
    json child = obj("Fill", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, -10}}}}});
    start({scene("s", json::array({obj("P", {{"rect", {{"sizeDelta", {400, 300}}}}, {"children", {child}}})}))});
    Vec2 size = find("P/Fill").transform().size();
    EXPECT_FLOAT_EQ(size.x, 380);
    EXPECT_FLOAT_EQ(size.y, 290);
}

// --- Cached world transforms -------------------------------------------------

/// What an object's world transform is worked out to be from scratch: the same
/// rects from its root down, copied into objects that never had a cache.
struct FreshWorld {
    // The results are held by value, since the copied objects they are read from are gone when the
    // constructor returns.
    Affine world;
    RectTransform::WorldPose pose;
    Rect rect;

    explicit FreshWorld(const GameObject& o) {
        std::vector<const GameObject*> chain;
        // Walks upwards but inserts at the front, so the chain runs from the root down and each
        // copy finds its parent already made.
        for (const GameObject* p = &o; p; p = p->parent()) chain.insert(chain.begin(), p);
        std::vector<std::shared_ptr<GameObject>> copies;
        for (const GameObject* p : chain) {
            // The copies get no components. What a canvas has done to its own rect comes along
            // only through the values copied below, so a local value added to RectTransform has to
            // be copied here as well, or the comparison goes wrong.
            auto c = GameObject::create(p->registry(), p->name());
            const RectTransform& from = p->transform();
            RectTransform& to = c->transform();
            to.setAnchors(from.anchorMin(), from.anchorMax());
            to.setPivot(from.pivot());
            to.setAnchoredPosition(from.anchoredPosition());
            to.setSizeDelta(from.sizeDelta());
            to.setLocalScale(from.localScale());
            to.setLocalEulerAngles(from.localEulerAngles());
            to.setLocalZ(from.localZ());
            // False keeps the local values just copied; keeping the world pose would rewrite them
            // to suit the new parent.
            if (!copies.empty()) c->setParent(copies.back().get(), false);
            copies.push_back(c);
        }
        // The last copy stands for the object itself, the ones before it for its parents.
        const RectTransform& t = copies.back()->transform();
        world = t.localToWorld();
        pose = t.worldPose();
        rect = t.rect();
    }
};

// Reading the object's world transform here also leaves its cache filled, which the cache test
// relies on before it makes a change.
void expectSameWorld(const GameObject& o) {
    FreshWorld fresh(o);
    const RectTransform& t = o.transform();
    Affine m = t.localToWorld();
    // The cache is worked out with the same operations: equal to the last bit.
    EXPECT_EQ(m.a, fresh.world.a);
    EXPECT_EQ(m.b, fresh.world.b);
    EXPECT_EQ(m.c, fresh.world.c);
    EXPECT_EQ(m.d, fresh.world.d);
    EXPECT_EQ(m.tx, fresh.world.tx);
    EXPECT_EQ(m.ty, fresh.world.ty);
    // The object is asked through its single getters and the copy through worldPose, so the two
    // ways of asking are held to the same answer as well.
    EXPECT_EQ(t.worldPosition(), fresh.pose.position);
    EXPECT_EQ(t.worldRotation(), fresh.pose.rotation);
    EXPECT_EQ(t.lossyScale(), fresh.pose.scale);
    EXPECT_EQ(t.rect().width, fresh.rect.width);
    EXPECT_EQ(t.rect().height, fresh.rect.height);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct CacheCase {
    const char* label;
    /// Changes something above or at "Canvas/Holder/Box/Pic" after its world transform was read.
    std::function<void(EngineTest& test, GameObject& holder, GameObject& box, GameObject& pic)> change;
};

class CachedWorldTest : public SceneTreeTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CachedWorldTest, FollowsEveryChangeAboveTheObject) {
    // Pic stretches over Box, which sits in Holder under a canvas that fits the window.
    json pic = obj("Pic", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-10, -20}},
                                      {"anchoredPosition", {3, 4}}}}});
    // Box is 200 by 100, so the picture stretched over it comes to 190 by 80.
    json box = obj("Box", {{"rect", rect({40, -30}, 20, {1.5f, 1.5f, 1})}, {"children", {pic}}});
    // Holder hangs on the canvas's left edge, so a wider window moves it.
    json holder = obj("Holder", {{"rect", {{"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"anchoredPosition", {200, 100}}}},
                                 {"children", {box}}});
    // A second parent with another turn and an uneven scale, used by the case that moves Box away
    // from Holder.
    json other = obj("Other", {{"rect", rect({300, 300}, -60, {0.5f, 2, 1})}});
    start({scene("s", json::array({obj("Canvas", {{"components", {{{"type", "Canvas"}}}},
                                                  {"children", {holder, other}}})}))});
    // Lets the canvas take the window's size before anything is read, so that a later difference
    // comes from the case's own change.
    frames(1);
    GameObject& p = find("Canvas/Holder/Box/Pic");
    // Works on copies, so it does not stand in for the read of the picture itself that follows.
    FreshWorld before(p);
    expectSameWorld(p);  // read, so that the cache is fresh before the change
    // Kept as a reference because one case moves Box under Other, where this path no longer leads.
    // For the same reason the second change below asks Box for its parent instead of using Holder.
    GameObject& boxObject = find("Canvas/Holder/Box");
    GetParam().change(*this, find("Canvas/Holder"), boxObject, p);
    // Taken to prove that the case does something: a change without effect would let a cache that
    // never goes stale pass.
    FreshWorld after(p);
    // Each case changes what the picture's world transform comes to.
    EXPECT_TRUE(before.pose.position != after.pose.position || before.rect.width != after.rect.width);
    expectSameWorld(p);
    // A second change after a read without one in between (the cache went stale twice).
    boxObject.parent()->transform().setAnchoredPosition({7, 9});
    // The matrix has no z, so this change shows in worldPosition alone.
    boxObject.transform().setLocalZ(2);
    expectSameWorld(p);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CachedWorldTest,
    ::testing::Values(
        CacheCase{"holderMoved", [](EngineTest&, GameObject& h, GameObject&, GameObject&) {
                      // The plainest case: the change is two levels above the picture, so going
                      // stale has to reach further than the direct children.
                      h.transform().setAnchoredPosition({50, 60});
                  }},
        CacheCase{"holderTurned", [](EngineTest&, GameObject& h, GameObject&, GameObject&) {
                      h.transform().setLocalEulerAngles({0, 0, 33});
                  }},
        CacheCase{"holderScaled", [](EngineTest&, GameObject& h, GameObject&, GameObject&) {
                      h.transform().setLocalScale({2, 0.5f, 1});
                  }},
        CacheCase{"boxResized", [](EngineTest&, GameObject&, GameObject& b, GameObject&) {
                      // The stretched picture's size and centre follow its parent's size.
                      b.transform().setSizeDelta({500, 50});
                  }},
        CacheCase{"boxPivotMoved", [](EngineTest&, GameObject&, GameObject& b, GameObject&) {
                      // Box's position now places its upper left corner, so its centre lies at
                      // (100, -50) from the pivot, and the picture anchored to it shifts along.
                      b.transform().setPivot({0, 1});
                  }},
        CacheCase{"reparentedAsIs", [](EngineTest& t, GameObject&, GameObject& b, GameObject&) {
                      // Passing false matters: kept in its world pose, the picture would stay
                      // where it was and the case would show nothing. The cast holds because the
                      // test's fixture derives from SceneTreeTest.
                      b.setParent(&static_cast<SceneTreeTest&>(t).findOther(), false);
                  }},
        CacheCase{"pictureMovedInWorld", [](EngineTest&, GameObject&, GameObject&, GameObject& p) {
                      // The one case that changes the picture itself: setting a world position
                      // rewrites its own local position, and its own cache has to notice.
                      p.transform().setWorldPosition({1, -1, 0});
                  }},
        CacheCase{"canvasResized", [](EngineTest& t, GameObject&, GameObject&, GameObject&) {
                      // Nothing in the tree is touched directly. The canvas changes its rect in
                      // the frame that resize runs, and Holder follows through its anchors on the
                      // left edge.
                      static_cast<SceneTreeTest&>(t).resize(1000, 1000);
                  }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneTreeTest, FindByNameTakesActiveObjectsInTreeOrder) {
    // Three objects share the name. The first is active itself but stands under a switched-off
    // parent, so it does not count; the one inside B comes before the last root because a root's
    // children are visited before the next root.
    start({scene("s", json::array({obj("A", {{"active", false}, {"children", {obj("front")}}}),
                                   obj("B", {{"children", {obj("front", {{"tag", "items"}})}}}),
                                   obj("front", {{"tag", "food"}})}))});
    GameObject* f = engine->tree().find("front");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->tag(), "items");
    EXPECT_EQ(engine->tree().find("nothing"), nullptr);
    EXPECT_EQ(engine->tree().find("Front"), nullptr);  // names are compared exactly
}

TEST_F(SceneTreeTest, CreationStepsRunInTreeOrderThenSceneStartBeforeTheFirstFrame) {
    // The list is shared by the tests of the process, so it is emptied before start, which already
    // adds to it.
    Probe::events.clear();
    auto probe = [](const char* l) { return json::array({{{"type", "Probe"}, {"label", l}}}); };
    start({scene("s", json::array({obj("A", {{"components", probe("a")},
                                             {"children", {obj("A1", {{"components", probe("a1")}})}}}),
                                   obj("B", {{"components", probe("b")}})}))});
    // Each awake comes before the first start, and a parent comes before its child in both rounds.
    // No frame has been run by the test at this point.
    std::vector<std::string> expected = {"awake:a", "awake:a1", "awake:b", "start:a", "start:a1", "start:b"};
    EXPECT_EQ(Probe::events, expected);
}

TEST_F(SceneTreeTest, InactiveObjectGetsItsStepsWhenFirstActivated) {
    Probe::events.clear();
    start({scene("s", json::array({obj("Off", {{"active", false},
                                               {"components", {{{"type", "Probe"}, {"label", "off"}}}}})}))});
    frames(2);
    EXPECT_TRUE(Probe::events.empty());
    GameObject& off = find("Off");
    off.setActive(true);
    // Awake runs inside setActive itself, while start waits for the next frame.
    EXPECT_EQ(Probe::events, std::vector<std::string>{"awake:off"});
    frames(1);
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake:off", "start:off"}));
    // The frame that runs start also gives the first update, and the two frames spent switched off
    // gave none.
    EXPECT_EQ(off.getComponent<Probe>()->updates, 1);
    off.setActive(false);
    off.setActive(true);
    frames(1);
    EXPECT_EQ(Probe::events.size(), 2u);  // creation and scene start happen once
}

TEST_F(SceneTreeTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Probe::events.clear();
    start({scene("s", json::array({obj("Gone", {{"components", {{{"type", "Probe"}, {"label", "g"}}}},
                                                {"children", {obj("Kid")}}})}))});
    // A Ref can be asked whether its object is still there; a plain reference could not be used
    // safely once the frame has ended.
    Ref<GameObject> kid(find("Gone/Kid").shared_from_this());
    // Only the parent is named: the child has to go with it.
    destroy(find("Gone"));
    EXPECT_NE(engine->tree().find("Gone"), nullptr);  // still seen later in the same frame
    frames(1);
    EXPECT_EQ(engine->tree().find("Gone"), nullptr);
    EXPECT_FALSE(kid.valid());
    EXPECT_EQ(Probe::events.back(), "destroy:g");
}

TEST_F(SceneTreeTest, SpawnedCopyTakesComponentsFieldsAndInnerReferences) {
    // One reference points inside the object to be copied, the other outside it, because the copy
    // has to treat them differently.
    json probe = {{"type", "Probe"}, {"label", "orig"}, {"value", 7}, {"other", "Item/Inner"}};
    json outerProbe = {{"type", "Probe"}, {"label", "outer"}, {"other", "Elsewhere"}};
    start({scene("s", json::array({obj("Item", {{"rect", rect({40, 60}, 30)},
                                                {"components", {probe}},
                                                {"children", {obj("Inner", {{"components", {outerProbe}}})}}}),
                                   obj("Elsewhere")}))});
    GameObject& item = find("Item");
    item.setActive(false);
    // The copy starts without a parent. Item is a root itself, so the same local rect puts both at
    // the same place in the world.
    auto copy = engine->tree().instantiate(item);
    EXPECT_EQ(copy->name(), "Item");
    EXPECT_FALSE(copy->activeSelf());  // a switched-off entry gives a switched-off copy
    EXPECT_EQ(copy->parent(), nullptr);
    expectNear(copy->transform().worldPosition(), item.transform().worldPosition());
    Probe* p = copy->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(p->other.get(), copy->findChild("Inner"));  // points into the copy, not the original
    // A reference that leaves the copied part still points to the one original.
    EXPECT_EQ(copy->findChild("Inner")->getComponent<Probe>()->other.get(), &find("Elsewhere"));
}

TEST_F(SceneTreeTest, KeptObjectsSurviveASceneSwitch) {
    start({scene("a", json::array({obj("Keeper"), obj("Local")})), scene("b", json::array({obj("New")}))});
    // Has to come before the switch takes place. Local is not marked and shows what happens to the
    // rest.
    engine->tree().keepAcrossLoads(find("Keeper"));
    // The number is the scene's place in the list given to start, so 1 is "b".
    engine->scenes().loadScene(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "a");  // the switch waits for the end of the frame
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "b");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 1);
    EXPECT_NE(engine->tree().find("Keeper"), nullptr);
    EXPECT_EQ(engine->tree().find("Local"), nullptr);
    EXPECT_NE(engine->tree().find("New"), nullptr);
}

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

// Two classes that two registries meet in opposite orders.
class Plain : public Component {
public:
    static void bind(ClassBinder<Plain>&) {}
};
// The handler is a second base beside Component, so a cast from one to the other cannot simply
// reuse the address.
class Pressable : public Component, public PointerHandler {
public:
    static void bind(ClassBinder<Pressable>&) {}
    int presses = 0;
    void onPointerDown(const PointerEvent&) override { ++presses; }
};

TEST(ClassCastTest, EveryRegistryOfTheProcessAgreesOnWhatAClassIs) {
    // Class tests and casts keep what they learn of a class by its number,
    // for the whole process: the number must stand for the same class in
    // every registry, whatever order each registered it in.
    Registry first, second;
    // If each registry counted for itself, Plain would come first here and second in the other
    // one, and an answer kept for one class would be given for the other.
    first.add<Plain>("Plain");
    first.add<Pressable>("Pressable");
    second.add<Pressable>("Pressable");
    second.add<Plain>("Plain");
    // The objects come from both registries, so that what is learned from the first is put to use
    // on those of the second.
    auto plain = first.create(*first.find("Plain"));
    auto pressable = second.create(*second.find("Pressable"));
    auto plainToo = second.create(*second.find("Plain"));
    EXPECT_EQ(first.find("Plain")->id, second.find("Plain")->id);
    ASSERT_TRUE(isKindOf<Plain>(*plain));
    EXPECT_FALSE(isKindOf<Plain>(*pressable));
    EXPECT_TRUE(isKindOf<Plain>(*plainToo));
    // A class without the interface gives null, not an error.
    EXPECT_EQ(componentCast<PointerHandler>(plain.get()), nullptr);
    PointerHandler* h = componentCast<PointerHandler>(pressable.get());
    ASSERT_NE(h, nullptr);
    h->onPointerDown({});
    // A pointer that is not null could still be a wrong one; the count shows that the call arrived
    // at the right object.
    EXPECT_EQ(static_cast<Pressable&>(*pressable).presses, 1);
}

}  // namespace
}  // namespace pr::test
