// Instrument pictures silencing their own loop when picked up, and the item
// spawner bringing back items that went out of play.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "drag/Instantiateitems.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/RectTransform.h"
#include "support/DragFixture.h"

namespace pr::test {
namespace {

// Looks a sound up by its exact name. A missing sound gives -1, which matches neither of the
// volumes 0 and 1 that the tests expect, so a misspelt name fails instead of passing as silent.
class InstrumentTest : public DragTest {
protected:
    float volumeOf(const std::string& name) {
        for (const Sound& s : AudioManager::instance->sounds)
            if (s.name == name) return s.source->volume();
        return -1;
    }
};

// Pairs a picture's name with the loop that its pick-up must silence.
struct InstrumentCase {
    const char* name;
    const char* loop;  // turned down at pick-up, or null
};

class InstrumentPickUp : public InstrumentTest, public ::testing::WithParamInterface<InstrumentCase> {};

// Presses the picture without releasing it, so the checks see the state while it is held. All
// three loops are compared, which catches a pick-up that silences a neighbour's loop as well.
TEST_P(InstrumentPickUp, TurnsDownOnlyItsOwnLoopAndHidesItsEffect) {
    const InstrumentCase& c = GetParam();
    json fx = obj("Fx");
    start({scene("Level_5", json::array({registry(), canvas({picture(c.name, "Level5DragImages", {0, 0},
                                                                     {{"children", {fx}}})})}))});
    // Raises all three loops first, so that a volume of 0 later can only come from the pick-up.
    for (const char* loop : {"Trable", "Trumpet", "Guitar"}) AudioManager::instance->VolumeOn(loop);
    finger().down(screenCentre(std::string("Canvas/") + c.name));
    for (const char* loop : {"Trable", "Trumpet", "Guitar"})
        EXPECT_FLOAT_EQ(volumeOf(loop), c.loop && std::string(c.loop) == loop ? 0 : 1) << loop;
    // The pick-up moves the picture under Canvas/front, so its former path no longer finds it.
    // Child 0 is Fx, the effect that must be hidden.
    GameObject& pic = find(std::string("Canvas/front/") + c.name);
    EXPECT_FALSE(pic.child(0).activeSelf());
    EXPECT_EQ(pic.tag(), "music");
}

// "harp" and "Harp" differ only in case, and only the first silences a loop: names are matched
// case-sensitively. "drum" covers a name without a loop; it is still tagged "music" and its child
// is still hidden.
INSTANTIATE_TEST_SUITE_P(Names, InstrumentPickUp,
                         ::testing::Values(InstrumentCase{"harp", "Trable"}, InstrumentCase{"saxaphone", "Trumpet"},
                                           InstrumentCase{"guitar", "Guitar"}, InstrumentCase{"Harp", nullptr},
                                           InstrumentCase{"drum", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without children there is no effect to hide, and the pick-up must cope with that without
// reporting an error. The picture starts turned by 40 degrees and has to end at 0. It is dropped
// away from any hand, so it stays under Canvas/front with its collider switched on again.
TEST_F(InstrumentTest, AnInstrumentWithoutChildrenIsLiftedAndReleasedUpright) {
    start({scene("Level_5", json::array({registry(), canvas({picture("guitar", "Level5DragImages", {0, 0})})}))});
    find("Canvas/guitar").transform().setLocalEulerAngles({0, 0, 40});
    Vec2 at = screenCentre("Canvas/guitar");
    finger().drag("Canvas/guitar", at + Vec2{200, 0});
    GameObject& g = find("Canvas/front/guitar");
    EXPECT_NEAR(g.transform().worldRotation(), 0, 1e-3);
    EXPECT_TRUE(g.getComponent<BoxCollider2D>()->isEnabled());
    EXPECT_TRUE(errors().empty());
}

// Takes the harp from its place to HandA, then to HandB, back to HandA and to HandB again,
// checking the state in the air and after each drop. A loop is muted and unmuted by volume alone
// while it keeps running, which is what holds the instruments in step.
TEST_F(InstrumentTest, AnInstrumentGoesFromHandToHandInTimeWithTheOtherLoops) {
    // A hand is found by its tag and by a trigger collider as large as its picture; the two hands
    // are 1000 units apart, so an instrument cannot touch both.
    auto hand = [](const std::string& name, Vec2 pos) {
        return obj(name, {{"tag", "hand"},
                          {"rect", {{"anchoredPosition", {pos.x, pos.y}}, {"sizeDelta", {200, 200}}}},
                          {"components", {{{"type", "Image"}},
                                          {{"type", "BoxCollider2D"}, {"size", {200, 200}}, {"isTrigger", true}},
                                          {{"type", "TriggerItems"}}}}});
    };
    // The effect does not play on awake, so finding it playing after a drop shows that the hand
    // started it.
    json fx = obj("Fx", {{"components", {{{"type", "ParticleSystem"}, {"burst", 3}, {"playOnAwake", false}}}}});
    start({scene("Level_5", json::array({registry(), canvas({hand("HandA", {-500, 0}), hand("HandB", {500, 0}),
                                                             picture("harp", "Level5DragImages", {0, -300},
                                                                     {{"children", {fx}}}),
                                                             picture("saxaphone", "Level5DragImages", {0, 300},
                                                                     {{"children", {fx}}})})}))});
    // Starts the loops together and silent, so a drop has only to raise the volume.
    for (const char* loop : {"Trable", "Trumpet", "Guitar"}) {
        AudioManager::instance->PlayLoop(loop);
        AudioManager::instance->VolumeOff(loop);
    }
    // Returns the source itself, because the checks below need its start count and playing state
    // as well as its volume. An unknown name throws, since there is no source to refer to.
    auto source = [](const std::string& name) -> AudioSource& {
        for (const Sound& s : AudioManager::instance->sounds)
            if (s.name == name) return *s.source;
        throw std::runtime_error("no sound " + name);
    };
    finger().drag("Canvas/harp", screenCentre("Canvas/HandA"));
    frames(2);
    // Fatal on failure, as the loop below looks the harp up inside HandA.
    ASSERT_EQ(find("Canvas/HandA").childCount(), 1);
    EXPECT_FLOAT_EQ(volumeOf("Trable"), 1);

    const char* hands[] = {"HandB", "HandA", "HandB"};
    // Holds the hand the harp is in now; it is set to the target at the end of each round and
    // gives the path for the next.
    const char* from = "HandA";
    for (const char* to : hands) {
        SCOPED_TRACE(std::string(from) + " to " + to);
        std::string in = std::string("Canvas/") + from + "/harp";
        Vec2 at = screenCentre(in);
        finger().down(at);
        // The reference stays in use after the drop: the same object changes parents, and no copy
        // is made.
        GameObject& harp = find("Canvas/front/harp");  // taken out of the hand
        EXPECT_FLOAT_EQ(volumeOf("Trable"), 0);
        EXPECT_FALSE(harp.child(0).activeSelf());
        // The hand stripped it: the pick-up gives it a body and a switched-off collider again.
        ASSERT_NE(harp.getComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(harp.getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
        ASSERT_NE(harp.getComponent<BoxCollider2D>(), nullptr);
        // The collider stays off while the harp is carried and comes on with the release, so the
        // drop is what lets a hand notice it.
        EXPECT_FALSE(harp.getComponent<BoxCollider2D>()->isEnabled());
        Vec2 target = screenCentre(std::string("Canvas/") + to);
        finger().moveAlong(at, target);
        finger().up(target);
        frames(2);
        ASSERT_EQ(harp.parent()->name(), to);
        EXPECT_EQ(find(std::string("Canvas/") + from).childCount(), 0);
        EXPECT_FLOAT_EQ(volumeOf("Trable"), 1);
        EXPECT_TRUE(harp.child(0).activeSelf());
        EXPECT_TRUE(harp.child(0).getComponent<ParticleSystem>()->isPlaying());
        EXPECT_EQ(source("Trable").starts(), 1);  // never restarted: it stays in time
        EXPECT_TRUE(source("Trable").isPlaying());
        from = to;
    }
    // The hand the harp left takes the next instrument.
    finger().drag("Canvas/saxaphone", screenCentre("Canvas/HandA"));
    frames(2);
    EXPECT_EQ(find("Canvas/HandA/saxaphone").parent()->name(), "HandA");
    // Picking up the saxaphone turns Trumpet down, so 1 here means that the hand turned it back
    // up.
    EXPECT_FLOAT_EQ(volumeOf("Trumpet"), 1);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Builds a shelf of items, a spawner that refers to them by path, and an empty BG object that
// receives the copies.
class SpawnerTest : public DragTest {
protected:
    // Entry i becomes "Item" plus i at x = 100 * i, so a copy can be traced to its source by name
    // and position. The cast turns the proxy that std::vector<bool> returns into a plain bool for
    // the JSON value.
    void startWith(std::vector<bool> active) {
        json items = json::array(), refs = json::array();
        for (size_t i = 0; i < active.size(); ++i) {
            std::string name = "Item" + std::to_string(i);
            items.push_back(obj(name, {{"active", static_cast<bool>(active[i])},
                                       {"rect", {{"anchoredPosition", {100.0 * i, 50}}}}}));
            refs.push_back("Canvas/Shelf/" + name);
        }
        start({scene("Level_2", json::array({canvas({obj("Shelf", {{"children", items}}), obj("BG"),
                                                     obj("Spawner", {{"components", {{{"type", "Instantiateitems"},
                                                                                      {"instItems", refs},
                                                                                      {"BG", "Canvas/BG"}}}}})})}))});
    }
    Instantiateitems& spawner() { return *find("Canvas/Spawner").getComponent<Instantiateitems>(); }
    // Counts the copies made through the info line logged with each one. The text must match the
    // spawner's message exactly. The lines are kept in a local so that both iterators come from
    // the same container.
    int logged() const {
        auto lines = infos();
        return static_cast<int>(std::count(lines.begin(), lines.end(), "ahdckjasd"));
    }
};

// Runs 11 seconds, past the 10 second delay, so a copy that was wrongly scheduled would have
// appeared.
TEST_F(SpawnerTest, NothingInactiveMeansNothingHappens) {
    startWith({true, true});
    spawner().spawnObj();
    engine->runSeconds(11);
    EXPECT_EQ(logged(), 0);
    EXPECT_EQ(find("Canvas/BG").childCount(), 0);
}

// Items 1 and 3 are inactive, so one scan schedules two copies, yet both come from Item3: the
// copies share the last entry found. Checking at 9.9 and then 10.1 seconds places the delay at
// about 10.
TEST_F(SpawnerTest, EveryPendingCopyTakesTheLastInactiveEntryFound) {
    startWith({true, false, true, false});
    spawner().spawnObj();
    engine->runSeconds(9.9);
    EXPECT_EQ(logged(), 0);
    engine->runSeconds(0.2);
    EXPECT_EQ(logged(), 2);
    GameObject& bg = find("Canvas/BG");
    ASSERT_EQ(bg.childCount(), 2);
    for (const auto& copy : bg.children()) {
        EXPECT_EQ(copy->name(), "Item3");
        EXPECT_FALSE(copy->activeSelf());  // a copy of a switched-off entry is switched off too
        // The copy hangs under BG instead of Shelf but must keep the world position of its source.
        EXPECT_NEAR(copy->transform().worldPosition().x, find("Canvas/Shelf/Item3").transform().worldPosition().x, 1e-4);
    }
}

// The scans at 0 and 3 seconds fall due at about 10 and 13, and the run ends at 13.1. An item
// still waiting for its copy is scheduled again by the second scan.
TEST_F(SpawnerTest, TwoScansWithinTheDelayGiveTwoCopies) {
    startWith({true, false});
    spawner().spawnObj();
    engine->runSeconds(3);
    spawner().spawnObj();
    engine->runSeconds(10.1);
    EXPECT_EQ(find("Canvas/BG").childCount(), 2);
}

// The copy is made and logged before BG is needed, so a missing BG stops the method too late to
// prevent it.
TEST_F(SpawnerTest, WithoutBGTheCopyIsMadeAndTheFaultReported) {
    startWith({false});
    spawner().BG.reset();
    spawner().spawnObj();
    engine->runSeconds(10.1);
    EXPECT_EQ(logged(), 1);
    int copies = 0;
    // The original Item0 sits under Canvas/Shelf and is not a root, so this counts only the copy
    // left without a parent. The comparison adds 0 or 1.
    for (const auto& r : engine->tree().roots()) copies += r->name() == "Item0";
    EXPECT_EQ(copies, 1);
    // Fatal on a wrong count, because the next line reads the first error.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "Instantiateitems.InstantiateItems on \"Canvas/Spawner\" stopped: field 'BG' is not set");
}

}  // namespace
}  // namespace pr::test
