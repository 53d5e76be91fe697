// The frame's order, seen from game code: one frame in which every step has
// something to do, and the order in which the game hears of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/input/PointerRouter.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "support/EngineFixture.h"
#include "support/UiScene.h"

namespace pr {

/// Notes each step and message it receives as "what:label".
class FrameTrace : public Component, public PointerHandler {
public:
    std::string label;
    /// Switched on by a press on this object.
    Ref<GameObject> wake;
    /// Whether the every-frame step is noted too.
    bool notesUpdate = false;

    static std::vector<std::string> seen;
    static void bind(ClassBinder<FrameTrace>& b) {
        b.field("label", &FrameTrace::label)
            .field("wake", &FrameTrace::wake)
            .field("notesUpdate", &FrameTrace::notesUpdate)
            .method("Ping", &FrameTrace::Ping)
            .method("Mark", &FrameTrace::Mark);
    }

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override {
        if (notesUpdate) note("update");
    }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter2D(Collider2D&) override { note("triggerEnter"); }
    void onPointerDown(const PointerEvent&) override {
        note("down");
        if (GameObject* w = wake.get()) w->setActive(true);
    }
    void Ping() { note("delayedCall"); }
    void Mark(int) { note("animationEvent"); }

private:
    void note(const std::string& what) { seen.push_back(what + ":" + label); }
};
std::vector<std::string> FrameTrace::seen;

namespace test {
namespace {

json trace(const std::string& label, json extra = json::object()) {
    extra["type"] = "FrameTrace";
    extra["label"] = label;
    return extra;
}

class FrameOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        types.push_back([](Registry& r) { r.add<FrameTrace>("FrameTrace"); });
        FrameTrace::seen.clear();
        json press = obj("Press", {{"rect", rectAt(0, 0, 200, 200)},
                                   {"components", {image(), trace("press", {{"wake", "Canvas/Late"}})}}});
        json late = obj("Late", {{"active", false}, {"components", {trace("late")}}});
        json slot = obj("Slot", {{"rect", rectAt(-600, 0, 200, 200)},
                                 {"components",
                                  {{{"type", "BoxCollider2D"}, {"size", {200, 200}}, {"isTrigger", true}},
                                   trace("slot")}}});
        json mover = obj("Mover", {{"rect", rectAt(600, 0, 200, 200)},
                                   {"components",
                                    {{{"type", "Rigidbody2D"}, {"bodyType", 1}},
                                     {{"type", "BoxCollider2D"}, {"size", {200, 200}}}}}});
        // The animator's "go" state starts the sparkle burst of its object.
        json events = {{{"time", 0.01}, {"method", "Mark"}, {"arg", 1}}, {{"time", 0.01}, {"method", "Play"}}};
        json states = {{{"name", "idle"}, {"length", 1}}, {{"name", "go"}, {"length", 1}, {"events", events}}};
        json anim = obj("Anim", {{"components",
                                  {{{"type", "Animator"}, {"states", states}},
                                   {{"type", "ParticleSystem"}, {"playOnAwake", false}, {"burst", 5}, {"rate", 0}},
                                   trace("anim", {{"notesUpdate", true}})}}});
        json doomed = obj("Doomed", {{"components", {trace("doomed")}}});
        json next = obj("Next", {{"components",
                                  {{{"type", "ParticleSystem"}, {"burst", 3}, {"rate", 0}}, trace("next", {{"notesUpdate", true}})}}});
        adSettings = "latency=0";
        start({scene("s", json::array({canvas({press, late, slot, mover, anim, doomed})})),
               scene("t", json::array({next}))});
        frames(3);
    }
};

TEST_F(FrameOrderTest, EveryStepOfOneFrameReachesTheGameInTheEngineOrder) {
    // Work for every step of the next frame, asked for before it.
    engine->pointer().push({PointerAction::Down, px(0, 0)});
    GameObject& mover = find("Canvas/Mover");
    mover.transform().setWorldPosition(find("Canvas/Slot").transform().worldPosition());
    find("Canvas/Anim").getComponent<FrameTrace>()->invoke("Ping", Time::fixedDeltaTime);  // due at the frame's end
    moveTo(find("Canvas/Anim").transform(), {0, 1, 0}, 0.01f, Ease::Linear,
           [] { FrameTrace::seen.push_back("tweenComplete"); });
    find("Canvas/Anim").getComponent<Animator>()->Play("go");
    destroy(find("Canvas/Doomed"));
    auto ad = std::make_shared<ads::InterstitialAd>(engine->ads().weak_from_this(), "unit");
    ad->loaded.subscribe(*find("Canvas/Anim").getComponent<FrameTrace>(), "loaded",
                         [] { FrameTrace::seen.push_back("adEvent"); });
    ad->loadAd(ads::AdRequest());
    FrameTrace::seen.clear();

    engine->frame(Time::fixedDeltaTime);  // one physics step

    EXPECT_EQ(FrameTrace::seen, (std::vector<std::string>{
                                    "down:press",  // input; the press switches "Late" on
                                    "awake:late",
                                    "triggerEnter:slot",  // the physics step's messages
                                    "delayedCall:anim",
                                    "adEvent",  // the ad SDK's delivery
                                    "start:late",  // scene-start step of what is new this frame
                                    "update:anim",
                                    "tweenComplete",
                                    "animationEvent:anim",
                                    "destroy:doomed",  // end of the frame
                                }));
    // The animation event started the burst, and the particle step after the animators emitted it.
    EXPECT_EQ(find("Canvas/Anim").getComponent<ParticleSystem>()->particles().size(), 5u);
}

TEST_F(FrameOrderTest, ASceneSwitchEndsTheFrameAndTheNewSceneStepsFromTheNext) {
    engine->scenes().loadScene(1);
    FrameTrace::seen.clear();
    engine->frame(Time::fixedDeltaTime);
    // Loaded after the every-frame and particle steps: created and started, not yet stepped.
    std::vector<std::string> loaded{"awake:next", "start:next"};
    std::vector<std::string> tail(FrameTrace::seen.end() - std::min<size_t>(FrameTrace::seen.size(), 2),
                                  FrameTrace::seen.end());
    EXPECT_EQ(tail, loaded);
    EXPECT_EQ(find("Next").getComponent<ParticleSystem>()->particles().size(), 0u);

    FrameTrace::seen.clear();
    engine->frame(Time::fixedDeltaTime);
    EXPECT_EQ(FrameTrace::seen, std::vector<std::string>{"update:next"});
    EXPECT_EQ(find("Next").getComponent<ParticleSystem>()->particles().size(), 3u);
}

}  // namespace
}  // namespace test
}  // namespace pr
