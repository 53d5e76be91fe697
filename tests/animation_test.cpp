// Animators: states and their switches, keyframe blending, events by name,
// and the clocks they run on.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace pr {

/// Writes down the animation events it receives, as "state:n".
class EventLog : public Component {
public:
    // Static because the scene loader makes the component and the tests read the log without
    // holding on to it. It is one list for the whole process, so SetUp empties it.
    static std::vector<std::string> seen;
    static void bind(ClassBinder<EventLog>& b) { b.method("Mark", &EventLog::Mark).method("GoTo", &EventLog::GoTo); }
    // The prefix is the state the animator reports while the event runs, so the log also tells
    // during which state an event fired. It needs an Animator on the same object, as the result of
    // getComponent is used unchecked.
    void Mark(int n) { seen.push_back(getComponent<Animator>()->currentState() + ":" + std::to_string(n)); }
    /// Plays the animator's state number n.
    void GoTo(int n) { getComponent<Animator>()->Play(getComponent<Animator>()->states.list.at(n).name); }
};
std::vector<std::string> EventLog::seen;

namespace test {
namespace {

// A key is a flat array, the time first and then the values of its property: key({0.5, 10, -20})
// puts a position at (10, -20) at 0.5 s, and key({0}) has a time but no value.
json key(std::initializer_list<json> values) { return json(values); }

json mark(double time, int n) { return {{"time", time}, {"method", "Mark"}, {"arg", n}}; }

// The settings in extra stand beside "states" in the component. Both "type" and "states" are
// written last, so they win over entries of those names in extra.
json animator(json states, json extra = json::object()) {
    extra["type"] = "Animator";
    extra["states"] = std::move(states);
    return extra;
}

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Queued before any test calls start(), since the scenes that startWith builds name
        // EventLog by its type.
        types.push_back([](Registry& r) { r.add<EventLog>("EventLog"); });
        // Both event lists are static and outlive a test, so what an earlier test in the same
        // process left has to go.
        EventLog::seen.clear();
        Probe::events.clear();
    }
    /// "A" with the animator (and an event log, and `more`), its child "Lid" with an Image.
    void startWith(json states, json extra = json::object(), json more = json::array()) {
        json lid = obj("Lid", {{"components", {{{"type", "Image"}}}}});
        json comps = {animator(std::move(states), std::move(extra)), {{"type", "EventLog"}}};
        for (const json& c : more) comps.push_back(c);
        json a = obj("A", {{"components", comps}, {"children", {lid}}});
        start({scene("s", json::array({a}))});
    }
    // Looks the animator up afresh on each call and dereferences it unchecked, so it may be used
    // only once startWith has loaded the scene.
    Animator& anim() { return *find("A").getComponent<Animator>(); }
};

// One state drives every kind of property; each row is a moment of it.
struct Pose {
    // Seconds from the start of the state, run as a single frame. The other fields are what must
    // be read back afterwards.
    double time;
    Vec2 position;
    float scaleX, rotation, alpha;
    bool lidActive;
};

class KeyframeBlending : public AnimatorTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(KeyframeBlending, TracksBlendLinearlyAndHoldTheirEnds) {
    // The keys are laid out so that one moment catches tracks at different stages: position and
    // active are done at 0.5 s, rotation only begins there, and scale and color run the whole
    // second.
    json tracks = {
        {{"property", "position"}, {"keys", {key({0, 0, 0}), key({0.5, 10, -20})}}},
        {{"property", "scale"}, {"keys", {key({0, 1, 1, 1}), key({1, 3, 1, 1})}}},
        {{"property", "rotation"}, {"keys", {key({0.5, 0}), key({1, 90})}}},
        {{"target", "Lid"}, {"property", "color"}, {"keys", {key({0, 1, 1, 1, 1}), key({1, 1, 1, 1, 0})}}},
        {{"target", "Lid"}, {"property", "active"}, {"keys", {key({0, true}), key({0.5, false})}}},
    };
    // Nothing calls Play: with no defaultState given, the animator begins in the first state of
    // its list. It does not loop, so the 3 s row stays on the last frame.
    startWith({{{"name", "go"}, {"length", 1}, {"tracks", tracks}}});
    // One frame covers the whole time, so the pose has to come from the state's time alone and not
    // from many small steps added up.
    engine->frame(GetParam().time);
    const Pose& p = GetParam();
    const RectTransform& t = find("A").transform();
    EXPECT_FLOAT_EQ(t.anchoredPosition().x, p.position.x);
    EXPECT_FLOAT_EQ(t.anchoredPosition().y, p.position.y);
    EXPECT_FLOAT_EQ(t.localScale().x, p.scaleX);
    EXPECT_FLOAT_EQ(t.localEulerAngles().z, p.rotation);
    // In the rows where the "active" track has switched Lid off, find still has to reach it, and
    // its color must have gone on blending.
    EXPECT_FLOAT_EQ(find("A/Lid").getComponent<Image>()->color.a, p.alpha);
    EXPECT_EQ(find("A/Lid").activeSelf(), p.lidActive);
    EXPECT_TRUE(errors().empty());
}

// At 0.25 s position is halfway to its 0.5 s key, scale is 1 + 2 * 0.25 = 1.5, and rotation holds
// its first key's 0. At 0.75 s position holds its last key, rotation is halfway between 0.5 and 1
// s and so 45, alpha is 1 - 0.75 = 0.25, and "active" has jumped to false, as it cannot blend. At
// 3 s each track holds its last key.
INSTANTIATE_TEST_SUITE_P(Moments, KeyframeBlending,
                         ::testing::Values(Pose{0.25, {5, -10}, 1.5f, 0, 0.75f, true},
                                           Pose{0.75, {10, -20}, 2.5f, 45, 0.25f, false},
                                           Pose{3.0, {10, -20}, 3, 90, 0, false}));

// A track whose first key leaves its value out starts from where its property
// is when the state is entered, each time: a swing let go swings back to rest.
TEST_F(AnimatorTest, AFirstKeyWithoutAValueStartsFromWhereThePropertyIs) {
    // Both tracks give only the time in their first key. Rotation settles to 0 and Lid moves to
    // (100, 0), each over one second from wherever it was.
    json settle = {{{"property", "rotation"}, {"keys", {key({0}), key({1, 0})}}},
                   {{"target", "Lid"}, {"property", "position"}, {"keys", {key({0}), key({1, 100, 0})}}}};
    startWith({{{"name", "idle"}, {"length", 1}, {"tracks", settle}}});
    // Two rounds with different starting angles: a start value taken once and then kept would pass
    // the first round and fail the second.
    for (float from : {40.0f, -20.0f}) {
        SCOPED_TRACE(from);
        // The properties must be set before Play, because entering the state is what takes their
        // present values as the start.
        find("A").transform().setLocalRotationZ(from);
        find("A/Lid").transform().setAnchoredPosition({-100, 50});
        // In the second round "idle" is already the current state, held at its end. Play has to
        // enter it afresh for the new start values to count.
        anim().Play("idle");
        engine->frame(0.25);
        // A quarter of the way to 0 leaves three quarters: 30 from 40, and -15 from -20. The
        // negative angle is read back with its sign, not as 345.
        EXPECT_FLOAT_EQ(find("A").transform().localEulerAngles().z, from * 0.75f);
        // A quarter of the way from (-100, 50) to (100, 0): x is -100 + 200 * 0.25 = -50 and y is
        // 50 * 0.75 = 37.5.
        EXPECT_FLOAT_EQ(find("A/Lid").transform().anchoredPosition().x, -50);
        EXPECT_FLOAT_EQ(find("A/Lid").transform().anchoredPosition().y, 37.5f);
        // Takes the state to 1.25 s, past its last key, so the rotation ends on exactly 0.
        engine->frame(1);
        EXPECT_FLOAT_EQ(find("A").transform().localEulerAngles().z, 0);
    }
    EXPECT_TRUE(errors().empty());
}

TEST_F(AnimatorTest, StatesEndIntoTheirNextAndPlaySwitchesFromTheStart) {
    // "idle" has no tracks, so the rotation that "open" leaves behind shows through it. "shut" has
    // a single key, which holds for the whole state.
    json states = {{{"name", "open"}, {"length", 0.5}, {"next", "idle"},
                    {"tracks", {{{"property", "rotation"}, {"keys", {key({0, 0}), key({0.5, 90})}}}}}},
                   {{"name", "idle"}, {"length", 1}, {"loop", true}},
                   {{"name", "shut"}, {"length", 1}, {"tracks", {{{"property", "rotation"}, {"keys", {key({0, 40})}}}}}}};
    startWith(states, {{"defaultState", "open"}});
    EXPECT_TRUE(anim().IsInState("open"));
    engine->frame(0.75);  // past the end of "open": its last frame, then on into "idle"
    EXPECT_TRUE(anim().IsInState("idle"));
    // The 0.25 s left over after the 0.5 s of "open" are carried into "idle" and not lost.
    EXPECT_FLOAT_EQ(anim().stateTime(), 0.25f);
    EXPECT_FLOAT_EQ(find("A").transform().localEulerAngles().z, 90);

    anim().Play("shut");
    EXPECT_TRUE(anim().IsInState("shut"));
    EXPECT_EQ(anim().classInfo().field("state")->write(anim()), "shut");  // the dump shows it
    // Three times the length of "shut", which neither loops nor names a next state.
    engine->runSeconds(3);
    EXPECT_EQ(anim().currentState(), "shut");  // no next: it stays on its last frame
    EXPECT_FLOAT_EQ(find("A").transform().localEulerAngles().z, 40);

    // An unknown name is logged and otherwise ignored, so the current state goes on. The exact
    // list also proves that the steps before it logged nothing.
    anim().Play("nope");
    EXPECT_EQ(errors(), std::vector<std::string>{"Animator on \"A\": no state \"nope\""});
    EXPECT_EQ(anim().currentState(), "shut");
}

TEST_F(AnimatorTest, EventsFireOncePerPassInOrderAcrossJumpsAndLoopWraps) {
    // Listed out of order on purpose: they fire in time order.
    json events = {mark(0.5, 2), mark(0, 0), mark(1, 3), mark(0.25, 1)};
    startWith({{{"name", "loop"}, {"length", 1}, {"loop", true}, {"events", events}},
               {{"name", "once"}, {"length", 0.5}, {"events", {mark(0.5, 9)}}}});
    struct Step {
        double seconds;
        std::vector<std::string> seen;  // all events so far
    };
    // The steps lead to 0.125, 0.625, 1.2 and 3.2 s. The first passes only the mark at 0, the
    // second those at 0.25 and 0.5, and the third the mark at 1 and, after the wrap, the one at 0.
    // It stops 0.2 s into the new pass, short of the mark at 0.25.
    std::vector<std::string> l0 = {"loop:0"}, l01 = {"loop:0", "loop:1", "loop:2"},
                             wrap = {"loop:0", "loop:1", "loop:2", "loop:3", "loop:0"};
    // Two seconds on from 0.2 cross two wraps, which adds marks 1, 2, 3, 0 twice to the five seen
    // so far.
    std::vector<std::string> jump = wrap;  // 0.2 into a pass, 2 s on: the rest of it, a whole one, a start
    for (int pass = 0; pass < 2; ++pass)
        for (const char* e : {"loop:1", "loop:2", "loop:3", "loop:0"}) jump.push_back(e);
    for (const Step& s : {Step{0.125, l0}, Step{0.5, l01}, Step{0.575, wrap}, Step{2, jump}}) {
        engine->frame(s.seconds);
        EXPECT_EQ(EventLog::seen, s.seen) << "after a step of " << s.seconds;
    }
    EventLog::seen.clear();
    anim().Play("once");
    // The only event of "once" lies exactly on its end at 0.5 s. It must fire although the state
    // never goes beyond that point, and the 1.5 s after it must add nothing.
    engine->runSeconds(2);
    EXPECT_EQ(EventLog::seen, std::vector<std::string>{"once:9"});  // held on its last frame, it fires no more
}

TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheOldStateThere) {
    // The argument is an index into the animator's list of states, so 1 means "idle".
    json hop = {{"time", 0.5}, {"method", "GoTo"}, {"arg", 1}};
    startWith({{{"name", "intro"}, {"length", 1}, {"events", {mark(0.25, 1), hop, mark(0.75, 2)}}},
               {{"name", "idle"}, {"length", 2}, {"events", {mark(0, 3), mark(0.25, 4)}}}});
    // Mark 1 fires at 0.25 s and GoTo switches at 0.5 s. The second that is left of the frame is
    // dropped: neither the mark at 0.75 in "intro" nor the one at 0 in "idle" fires in this frame.
    engine->frame(1.5);  // one frame over the switch
    EXPECT_EQ(EventLog::seen, (std::vector<std::string>{"intro:1"}));
    EXPECT_TRUE(anim().IsInState("idle"));
    // Only the mark at 0 is due by 0.125 s. If the second left over had counted for "idle", its
    // mark at 0.25 would be in the log too.
    engine->frame(0.125);
    EXPECT_EQ(EventLog::seen, (std::vector<std::string>{"intro:1", "idle:3"}));  // the new state starts from 0
}

TEST_F(AnimatorTest, AnEventWhoseComponentWentIsAnErrorUntilOneIsAddedAgain) {
    // Scenes cannot load such an event (see the load errors below); game code can remove its component.
    startWith({{{"name", "beat"}, {"length", 0.5}, {"loop", true}, {"events", {{{"time", 0.25}, {"method", "Ping"}}}}}},
              json::object(), {{{"type", "Probe"}}});
    // The Probe had to be there while the scene loaded, as the load checks that the object has a
    // component with the event's method.
    destroy(*find("A").getComponent<Probe>());
    engine->frame(0.3);
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Animator on \"A\": event \"Ping\" of state \"beat\": no component here has that method"});
    find("A").addComponent<Probe>();
    // Empties the log of the expected error, so that the next check sees only what happens with
    // the new Probe in place.
    Log::clearCaptured();
    // Goes from 0.3 to 0.8 s, over the wrap at 0.5 and the second pass's event at 0.75. The count
    // of one shows that the call missed in the first pass is not made up for.
    engine->frame(0.5);
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(std::count(Probe::events.begin(), Probe::events.end(), "Ping:"), 1);
}

// The first three settings are the case, and "advances" is whether the animator must move during
// the first frame under them.
struct Clock {
    const char* label;
    bool unscaled, enabled;
    double timeScale;
    bool advances;
};

class AnimatorClock : public AnimatorTest, public ::testing::WithParamInterface<Clock> {};

TEST_P(AnimatorClock, StepsOnlyWhenSwitchedOnAndItsClockRuns) {
    const Clock& c = GetParam();
    startWith({{{"name", "spin"}, {"length", 10}}}, {{"unscaledTime", c.unscaled}, {"enabled", c.enabled}});
    // Set after the scene has started and before its first frame, so no time has run at another
    // scale.
    engine->time().timeScale = c.timeScale;
    engine->frame(0.5);
    EXPECT_FLOAT_EQ(anim().stateTime(), c.advances ? 0.5f : 0.0f);
    // Switched back on (or unfrozen) it goes on from where it stood.
    anim().setEnabled(true);
    // Lets the frozen scaled case run again. The animator on unscaled time does not depend on it.
    engine->time().timeScale = 1;
    engine->frame(0.25);
    // Where the first frame counted, 0.5 + 0.25 = 0.75. Otherwise the animator stood at 0 and has
    // only the second frame's 0.25, with nothing caught up.
    EXPECT_FLOAT_EQ(anim().stateTime(), c.advances ? 0.75f : 0.25f);
}

// The labels become part of the test names, so they must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorClock,
                         ::testing::Values(Clock{"scaled", false, true, 1, true},
                                           Clock{"scaledFrozen", false, true, 0, false},
                                           Clock{"unscaledFrozen", true, true, 0, true},
                                           Clock{"disabled", false, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, ShownAgainItStartsOverFromItsDefaultState) {
    // With no defaultState given, the first state listed, "idle", is the default one.
    startWith({{{"name", "idle"}, {"length", 1}, {"loop", true}}, {{"name", "wave"}, {"length", 1}, {"loop", true}}});
    anim().Play("wave");
    engine->frame(0.5);
    find("A").setActive(false);
    engine->frame(0.1);
    find("A").setActive(true);
    // Checked before another frame runs, so it is switching the object on that resets the
    // animator, not the next update.
    EXPECT_TRUE(anim().IsInState("idle"));
    EXPECT_FLOAT_EQ(anim().stateTime(), 0);
    anim().Play("wave");  // a Play right after switching on stands
    // A reset put off until this frame would undo the Play and show "idle" again.
    engine->frame(0.25);
    EXPECT_TRUE(anim().IsInState("wave"));
}

struct BadAnimator {
    const char* label;
    json states;
    const char* at;       // below /objects/0/components/0/
    // The rest of the message after the place, compared word for word.
    const char* problem;
};

class AnimatorLoadErrors : public AnimatorTest, public ::testing::WithParamInterface<BadAnimator> {};

TEST_P(AnimatorLoadErrors, FailTheLoadWithPlaceAndProblem) {
    // An empty scene that loads brings the engine up, so that the bad one can go straight to the
    // loader and its LoadError be caught here.
    start({scene("ok", json::array())});
    // The animator is the only component, so A itself has neither Ping nor Mark, though EventLog
    // and Probe are known classes. The child Lid gives the track targets something to find.
    json bad = scene("bad", json::array({obj("A", {{"components", {animator(GetParam().states)}},
                                                   {"children", {obj("Lid")}}})}));
    assets.write("scenes/bad.json", bad.dump());
    // Stays empty if nothing is thrown, so a bad scene that loads without complaint fails the
    // comparison too.
    std::string msg;
    try {
        engine->loader().loadFile(assets.file("scenes/bad.json"));
    } catch (const LoadError& e) {
        msg = e.what();
    }
    EXPECT_EQ(msg, assets.file("scenes/bad.json") + ": at /objects/0/components/0/" + GetParam().at + ": " +
                       GetParam().problem);
}

// One state with one track, so that errors in the track are placed at states/0/tracks/0.
json withTrack(json track) { return {{{"name", "s"}, {"length", 1}, {"tracks", {track}}}}; }

// Two different lookups show in the event rows: whether any component class has the method at all,
// and whether a component on this object has it. The row past the end uses Mark, which A lacks as
// well, yet expects the error about the time, so that check comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorLoadErrors,
    ::testing::Values(
        BadAnimator{"misspeltEventMethod", {{{"name", "s"}, {"length", 1}, {"events", {{{"time", 0.5}, {"method", "Pnig"}}}}}},
                    "states/0/events/0/method", "no component class has a method \"Pnig\""},
        BadAnimator{"argToMethodWithout",
                    {{{"name", "s"}, {"length", 1}, {"events", {{{"time", 0}, {"method", "Ping"}, {"arg", 1}}}}}},
                    "states/0/events/0/arg", "no component class has a method \"Ping\" that takes a whole number"},
        // Events call the components of the animator's own object, which has none with Ping
        // (only the first of two wrong events in the file's order is named, though the states sort them by time).
        BadAnimator{"eventNoComponentHereTakes",
                    {{{"name", "s"}, {"length", 1},
                      {"events", {{{"time", 0.9}, {"method", "Ping"}}, {{"time", 0.1}, {"method", "Mark"}, {"arg", 2}}}}}},
                    "states/0/events/0/method", "no component on \"A\" has a method \"Ping\""},
        BadAnimator{"eventPastTheEnd", {{{"name", "s"}, {"length", 1}, {"events", {mark(1.5, 0)}}}},
                    "states/0/events/0/time", "the event lies outside the state (0 to 1.0 s)"},
        BadAnimator{"unknownNext", {{{"name", "s"}, {"length", 1}, {"next", "t"}}}, "states/0/next", "no state \"t\""},
        BadAnimator{"unknownTarget", withTrack({{"target", "Lids"}, {"property", "active"}, {"keys", {key({0, true})}}}),
                    "states/0/tracks/0/target", "no object \"Lids\" below \"A\""},
        BadAnimator{"unknownProperty", withTrack({{"property", "size"}, {"keys", {key({0, 1})}}}),
                    "states/0/tracks/0/property",
                    "unknown property \"size\" (position, scale, rotation, active or color)"},
        BadAnimator{"shortKey", withTrack({{"property", "scale"}, {"keys", {key({0, 1, 1})}}}),
                    "states/0/tracks/0/keys/0", "a scale key is [time, then 3 values]"},
        BadAnimator{"keysOutOfOrder", withTrack({{"property", "rotation"}, {"keys", {key({0.5, 1}), key({0.25, 2})}}}),
                    "states/0/tracks/0/keys/1/0", "keys must go in time order"},
        BadAnimator{"nameTwice", {{{"name", "s"}, {"length", 1}}, {{"name", "s"}, {"length", 1}}}, "states/1/name",
                    "state \"s\" is named twice"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace test
}  // namespace pr
