// The per-frame walks over the tree (every-frame steps, animators, particles,
// layout) keep following it while game code edits it: components added at
// run time, objects moved, reordered and switched off, also in the middle of
// a walk. And the class tests that those walks and getComponent rely on.
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace pr {

/// Edits the tree from an animation event, while the animators' walk runs.
class Rearranger : public Component {
public:
    Ref<GameObject> target;
    static void bind(ClassBinder<Rearranger>& b) {
        b.field("target", &Rearranger::target)
            .method("MoveTargetFirst", &Rearranger::MoveTargetFirst)
            .method("GiveTargetAnimator", &Rearranger::GiveTargetAnimator);
    }
    void MoveTargetFirst() { target->setAsFirstSibling(); }
    /// An animator that pings the target's probe as soon as it is stepped.
    void GiveTargetAnimator() {
        Animator& a = target->addComponent<Animator>();
        AnimState s;
        s.name = "ping";
        s.length = 1;
        s.events.push_back({0, "Ping"});
        a.states.list.push_back(s);
        a.Play("ping");
    }
};

namespace test {
namespace {

json probe(const std::string& label) { return {{"type", "Probe"}, {"label", label}}; }

/// An animator whose one state calls each of `methods` as it starts.
json pinger(std::vector<std::string> methods = {"Ping"}) {
    json events = json::array();
    for (const auto& m : methods) events.push_back({{"time", 0}, {"method", m}});
    return {{"type", "Animator"}, {"states", {{{"name", "ping"}, {"length", 1}, {"events", events}}}}};
}

class TreeWalksTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        types.push_back([](Registry& r) { r.add<Rearranger>("Rearranger"); });
        Probe::events.clear();
    }
    /// The Ping events since the last call, as probe labels in order.
    std::vector<std::string> pings() {
        std::vector<std::string> out;
        for (const auto& e : Probe::events)
            if (e.rfind("Ping:", 0) == 0) out.push_back(e.substr(5));
        Probe::events.clear();
        return out;
    }
};

TEST_F(TreeWalksTest, AnimatorsStepInTreeOrderAfterSiblingsAreReordered) {
    start({scene("s", json::array({obj("P", {{"children", {obj("X", {{"components", {pinger(), probe("x")}}}),
                                                           obj("Y", {{"components", {pinger(), probe("y")}}})}}})}))});
    frames(1);
    EXPECT_EQ(pings(), (std::vector<std::string>{"x", "y"}));

    find("P/Y").setAsFirstSibling();
    find("P/X").getComponent<Animator>()->Play("ping");
    find("P/Y").getComponent<Animator>()->Play("ping");
    frames(1);
    EXPECT_EQ(pings(), (std::vector<std::string>{"y", "x"}));
}

// X's event edits the tree while the animators' walk is at X. The walk goes on
// over the objects as they were when it began, each as it is when reached.
struct MidWalkCase {
    const char* label;
    const char* method;
    const char* target;
    std::vector<std::string> firstFrame, secondFrame;
};

void PrintTo(const MidWalkCase& c, std::ostream* os) { *os << c.label; }

class MidWalkEdit : public TreeWalksTest, public ::testing::WithParamInterface<MidWalkCase> {};

TEST_P(MidWalkEdit, LeavesTheRestOfTheWalkAsTheTreeIsNow) {
    const MidWalkCase& c = GetParam();
    json rearranger = {{"type", "Rearranger"}, {"target", std::string("P/") + c.target}};
    start({scene("s", json::array({obj(
                          "P", {{"children",
                                 {obj("W", {{"components", {probe("w")}}}),
                                  obj("X", {{"components", {pinger({"Ping", c.method}), probe("x"), rearranger}}}),
                                  obj("Y", {{"components", {pinger(), probe("y")}}}),
                                  obj("Z", {{"components", {probe("z")}}})}}})}))});
    frames(1);
    EXPECT_EQ(pings(), c.firstFrame);
    frames(1);
    EXPECT_EQ(pings(), c.secondFrame);
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MidWalkEdit,
    ::testing::Values(
        // Moved in front of X, Y is still stepped once, after X.
        MidWalkCase{"laterObjectMovedFirst", "MoveTargetFirst", "Y", {"x", "y"}, {}},
        // An animator on an object the walk has yet to reach steps this frame...
        MidWalkCase{"animatorAddedAhead", "GiveTargetAnimator", "Z", {"x", "y", "z"}, {}},
        // ...one on an object it has passed, from the next frame.
        MidWalkCase{"animatorAddedBehind", "GiveTargetAnimator", "W", {"x", "y"}, {"w"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TreeWalksTest, EveryFrameStepsFollowComponentsAddedAndObjectsSwitchedOff) {
    start({scene("s", json::array({obj("A"), obj("Off", {{"active", false}})}))});
    frames(1);
    Probe& p = find("A").addComponent<Probe>();
    frames(3);
    EXPECT_EQ(p.updates, 3);  // started in its first frame, then updated each frame

    find("A").setParent(&find("Off"));
    frames(2);
    EXPECT_EQ(p.updates, 3);
    find("Off/A").setParent(nullptr);
    frames(1);
    EXPECT_EQ(p.updates, 4);
}

TEST_F(TreeWalksTest, AnEmitterAddedAtRunTimePlaysAndClearsWhenItsObjectGoesOff) {
    start({scene("s", json::array({obj("A"), obj("Off", {{"active", false}})}))});
    frames(1);
    ParticleSystem& ps = find("A").addComponent<ParticleSystem>();  // plays on awake
    engine->runSeconds(0.5);
    EXPECT_FALSE(ps.particles().empty());

    find("A").setParent(&find("Off"));
    frames(1);
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isPlaying());
    find("Off/A").setParent(nullptr);
    engine->runSeconds(0.5);
    EXPECT_FALSE(ps.particles().empty());
}

TEST_F(TreeWalksTest, ALayoutGroupAddedAtRunTimePlacesChildrenMovedUnderIt) {
    json size = {{"sizeDelta", {100, 50}}};
    start({scene("s", json::array({obj("Canvas", {{"components", {{{"type", "Canvas"}}}},
                                                  {"children",
                                                   {obj("Row", {{"rect", {{"sizeDelta", {800, 100}}}},
                                                                {"children", {obj("C1", {{"rect", size}}),
                                                                              obj("C2", {{"rect", size}})}}}),
                                                    obj("N", {{"rect", size}})}}})}))});
    frames(1);
    EXPECT_EQ(find("Canvas/Row/C1").transform().anchoredPosition(), find("Canvas/Row/C2").transform().anchoredPosition());

    auto& group = find("Canvas/Row").addComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    find("Canvas/N").setParent(&find("Canvas/Row"), false);
    frames(1);
    float x1 = find("Canvas/Row/C1").transform().anchoredPosition().x;
    float x2 = find("Canvas/Row/C2").transform().anchoredPosition().x;
    float xn = find("Canvas/Row/N").transform().anchoredPosition().x;
    EXPECT_FLOAT_EQ(x2 - x1, 110);
    EXPECT_FLOAT_EQ(xn - x2, 110);
}

// A layout group lays out again only when what its row is made of changed:
// each change below must still reach the row by the next frame, exactly as a
// layout from scratch would place it.
struct RowChangeCase {
    const char* label;
    std::function<void(GameObject& row, GameObject& c1, GameObject& c2)> change;
};

class RowChangeTest : public TreeWalksTest, public ::testing::WithParamInterface<RowChangeCase> {};

TEST_P(RowChangeTest, TheRowFollowsOnTheNextFrame) {
    json size = {{"sizeDelta", {100, 50}}};
    json row = obj("Row", {{"rect", {{"sizeDelta", {800, 100}}}},
                           {"components", {{{"type", "HorizontalLayoutGroup"}, {"spacing", 10}, {"childAlignment", 4}}}},
                           {"children", {obj("C1", {{"rect", size}}), obj("C2", {{"rect", size}}), obj("C3", {{"rect", size}})}}});
    start({scene("s", json::array({obj("Canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", {row}}})}))});
    frames(2);
    GameObject& r = find("Canvas/Row");
    auto positions = [&] {
        std::vector<Vec2> out;
        for (const auto& c : r.children()) out.push_back(c->transform().anchoredPosition());
        return out;
    };
    GetParam().change(r, find("Canvas/Row/C1"), find("Canvas/Row/C2"));
    frames(1);
    auto after = positions();
    r.getComponent<HorizontalLayoutGroup>()->layout();
    EXPECT_EQ(positions(), after);  // the frame had placed the row as a fresh layout does
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RowChangeTest,
    ::testing::Values(
        RowChangeCase{"childMovedByGameCode", [](GameObject&, GameObject& c1, GameObject&) {
                          c1.transform().setAnchoredPosition({-999, 5});
                      }},
        RowChangeCase{"childResized", [](GameObject&, GameObject& c1, GameObject&) {
                          c1.transform().setSizeDelta({300, 50});
                      }},
        RowChangeCase{"childSwitchedOff", [](GameObject&, GameObject& c1, GameObject&) { c1.setActive(false); }},
        RowChangeCase{"childrenReordered", [](GameObject&, GameObject&, GameObject& c2) { c2.setAsFirstSibling(); }},
        RowChangeCase{"childPivotMoved", [](GameObject&, GameObject&, GameObject& c2) { c2.transform().setPivot({0, 0}); }},
        RowChangeCase{"rowResized", [](GameObject& r, GameObject&, GameObject&) { r.transform().setSizeDelta({400, 100}); }},
        RowChangeCase{"spacingChanged", [](GameObject& r, GameObject&, GameObject&) {
                          r.getComponent<HorizontalLayoutGroup>()->spacing = 40;
                      }},
        RowChangeCase{"paddingChanged", [](GameObject& r, GameObject&, GameObject&) {
                          r.getComponent<HorizontalLayoutGroup>()->padding.left = 50;
                          r.getComponent<HorizontalLayoutGroup>()->childAlignment = 3;
                      }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TreeWalksTest, ACanvasFitsAgainOnlyWhenTheWindowOrItsRectChanged) {
    start({scene("s", json::array({obj("Canvas", {{"components", {{{"type", "Canvas"}}}}})}))});
    frames(1);
    RectTransform& t = find("Canvas").transform();
    uint64_t fitted = t.version();
    frames(3);
    EXPECT_EQ(t.version(), fitted);  // nothing changed: no writes at all
    t.setSizeDelta({5, 5});          // game code spoils the fit
    frames(1);
    EXPECT_FLOAT_EQ(t.sizeDelta().y, 1080);
    engine->setWindowSize(800, 800);
    frames(1);
    EXPECT_FLOAT_EQ(t.sizeDelta().x, 1920);  // square: the reference width, as high as wide
    EXPECT_FLOAT_EQ(t.sizeDelta().y, 1920);
}

// getComponent through class tables: subclasses and mixins found, other
// classes not, whatever was asked before.
struct LookUpCase {
    const char* label;
    const char* object;
    std::function<Component*(GameObject&)> look;
    const char* found;  // class name, or null for none
};

TEST_F(TreeWalksTest, GetComponentFindsSubclassesAndMixinsOnly) {
    const std::vector<LookUpCase> cases = {
        {"baseOfCollider", "Box", [](GameObject& o) { return o.getComponent<Collider2D>(); }, "BoxCollider2D"},
        {"noBody", "Box", [](GameObject& o) { return o.getComponent<Rigidbody2D>(); }, nullptr},
        {"colliderNotOnProbe", "Prober", [](GameObject& o) { return o.getComponent<Collider2D>(); }, nullptr},
        {"mixin", "Prober",
         [](GameObject& o) { return dynamic_cast<Component*>(o.getComponent<PointerHandler>()); }, "Probe"},
        {"noMixin", "Box", [](GameObject& o) { return dynamic_cast<Component*>(o.getComponent<PointerHandler>()); },
         nullptr},
        {"exactClass", "Box", [](GameObject& o) { return o.getComponent<BoxCollider2D>(); }, "BoxCollider2D"},
        {"firstOfKind", "Box", [](GameObject& o) { return o.getComponent<Component>(); }, "RectTransform"},
        {"refToBase", "Box", [](GameObject& o) { return o.getComponentRef<Collider2D>().get(); }, "BoxCollider2D"},
    };
    start({scene("s", json::array({obj("Box", {{"components", {{{"type", "Image"}}, {{"type", "BoxCollider2D"}}}}}),
                                   obj("Prober", {{"components", {{{"type", "Image"}}, probe("p")}}})}))});
    for (int round = 0; round < 2; ++round)  // the second round reads what the first learnt
        for (const auto& c : cases) {
            Component* got = c.look(find(c.object));
            if (c.found) {
                ASSERT_NE(got, nullptr) << c.label;
                EXPECT_EQ(got->className(), c.found) << c.label;
            } else {
                EXPECT_EQ(got, nullptr) << c.label;
            }
        }
}

}  // namespace
}  // namespace test
}  // namespace pr
