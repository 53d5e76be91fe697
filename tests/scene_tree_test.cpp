// The scene tree: transforms through the tree, re-parenting, lookups, the
// lifecycle steps, destruction at the end of the frame and spawned copies.
#include <gtest/gtest.h>

#include "platform/scene/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace pr::test {
namespace {

constexpr float kEps = 1e-3f;

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

json rect(Vec2 pos, float rotation = 0, Vec3 scale = {1, 1, 1}) {
    return {{"anchoredPosition", {pos.x, pos.y}},
            {"localEulerAngles", {0, 0, rotation}},
            {"localScale", {scale.x, scale.y, scale.z}},
            {"sizeDelta", {200, 100}}};
}

class SceneTreeTest : public EngineTest {};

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
    start({scene("s", json::array({
                          obj("A", {{"rect", rect({100, 50}, c.fromRot, c.fromScale)},
                                    {"children", {obj("Pic", {{"rect", rect({30, -20}, 15, {1.5f, 1.5f, 1})}})}}}),
                          obj("B", {{"rect", rect({-300, 200}, c.toRot, c.toScale)},
                                    {"children", {obj("First"), obj("Second")}}}),
                      }))});
    GameObject& pic = find("A/Pic");
    GameObject& b = find("B");
    auto before = pic.transform().worldPose();
    pic.setParent(&b);
    auto after = pic.transform().worldPose();
    expectNear(after.position, before.position);
    EXPECT_NEAR(after.rotation, before.rotation, kEps);
    expectNear(after.scale, before.scale);
    EXPECT_EQ(pic.parent(), &b);
    EXPECT_EQ(pic.siblingIndex(), 2);
    // And back again: nothing drifts.
    pic.setParent(&find("A"));
    expectNear(pic.transform().worldPosition(), before.position);
    expectNear(pic.transform().localScale(), {1.5f, 1.5f, 1});
    EXPECT_NEAR(pic.transform().localEulerAngles().z, 15, kEps);
}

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
    find("P/C").transform().setWorldPosition({0, 0, 0});
    EXPECT_NEAR(find("P/C").transform().anchoredPosition().x, 0, kEps);
    EXPECT_NEAR(find("P/C").transform().anchoredPosition().y, 5, kEps);
}

TEST_F(SceneTreeTest, StretchedAnchorsFollowParentSize) {
    json child = obj("Fill", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, -10}}}}});
    start({scene("s", json::array({obj("P", {{"rect", {{"sizeDelta", {400, 300}}}}, {"children", {child}}})}))});
    Vec2 size = find("P/Fill").transform().size();
    EXPECT_FLOAT_EQ(size.x, 380);
    EXPECT_FLOAT_EQ(size.y, 290);
}

TEST_F(SceneTreeTest, FindByNameTakesActiveObjectsInTreeOrder) {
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
    Probe::events.clear();
    auto probe = [](const char* l) { return json::array({{{"type", "Probe"}, {"label", l}}}); };
    start({scene("s", json::array({obj("A", {{"components", probe("a")},
                                             {"children", {obj("A1", {{"components", probe("a1")}})}}}),
                                   obj("B", {{"components", probe("b")}})}))});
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
    EXPECT_EQ(Probe::events, std::vector<std::string>{"awake:off"});
    frames(1);
    EXPECT_EQ(Probe::events, (std::vector<std::string>{"awake:off", "start:off"}));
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
    Ref<GameObject> kid(find("Gone/Kid").shared_from_this());
    destroy(find("Gone"));
    EXPECT_NE(engine->tree().find("Gone"), nullptr);  // still seen later in the same frame
    frames(1);
    EXPECT_EQ(engine->tree().find("Gone"), nullptr);
    EXPECT_FALSE(kid.valid());
    EXPECT_EQ(Probe::events.back(), "destroy:g");
}

TEST_F(SceneTreeTest, SpawnedCopyTakesComponentsFieldsAndInnerReferences) {
    json probe = {{"type", "Probe"}, {"label", "orig"}, {"value", 7}, {"other", "Item/Inner"}};
    json outerProbe = {{"type", "Probe"}, {"label", "outer"}, {"other", "Elsewhere"}};
    start({scene("s", json::array({obj("Item", {{"rect", rect({40, 60}, 30)},
                                                {"components", {probe}},
                                                {"children", {obj("Inner", {{"components", {outerProbe}}})}}}),
                                   obj("Elsewhere")}))});
    GameObject& item = find("Item");
    item.setActive(false);
    auto copy = engine->tree().instantiate(item);
    EXPECT_EQ(copy->name(), "Item");
    EXPECT_FALSE(copy->activeSelf());  // a switched-off entry gives a switched-off copy
    EXPECT_EQ(copy->parent(), nullptr);
    expectNear(copy->transform().worldPosition(), item.transform().worldPosition());
    Probe* p = copy->getComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->value, 7);
    EXPECT_EQ(p->other.get(), copy->findChild("Inner"));  // points into the copy, not the original
    EXPECT_EQ(copy->findChild("Inner")->getComponent<Probe>()->other.get(), &find("Elsewhere"));
}

TEST_F(SceneTreeTest, KeptObjectsSurviveASceneSwitch) {
    start({scene("a", json::array({obj("Keeper"), obj("Local")})), scene("b", json::array({obj("New")}))});
    engine->tree().keepAcrossLoads(find("Keeper"));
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
