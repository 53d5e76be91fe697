// Engine rules the game relies on: delayed calls by name, the failure rule for
// missing references, engine faults at every entry point, and scene files
// that fail with a clear message.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/animation/Tween.h"
#include "platform/input/PointerRouter.h"
#include "platform/scene/LoadContext.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "support/EngineFixture.h"
#include "support/FaultWatch.h"
#include "support/Probe.h"
#include "support/UiScene.h"

namespace pr::test {
namespace {

// Drives a small engine through hand-written scenes to pin down how delayed calls, missing
// references, faults in handlers and broken scene files behave. The scenes are built as JSON
// around a Probe component, whose steps append "event:label" strings to the static list
// Probe::events, and the tests count those strings after running frames. That list outlives an
// engine, so a test that relies on it clears it before start(). Error checks compare complete
// message texts, so rewording an engine message means changing it here too. The parameterised
// suites keep their cases in tables, and adding a row there adds a test.
json probe(const std::string& label, json extra = json::object()) {
    extra["type"] = "Probe";
    extra["label"] = label;
    return extra;
}

class DelayedCallTest : public EngineTest {
protected:
    Probe& probeOn(const std::string& path) { return *find(path).getComponent<Probe>(); }
    // Counts exact matches, so "Ping:p" and "Ping:q" are told apart by the label of the probe that
    // ran.
    long count(const std::string& event) const {
        return std::count(Probe::events.begin(), Probe::events.end(), event);
    }
    void SetUp() override {
        EngineTest::SetUp();
        // Clearing comes before start(), because creating the scene may already record events, and
        // those belong to this test.
        Probe::events.clear();
        start({scene("s", json::array({obj("P", {{"components", {probe("p")}}}),
                                       obj("Q", {{"components", {probe("q")}}})}))});
    }
};

TEST_F(DelayedCallTest, EveryScheduledCallRunsOnceItIsDue) {
    Probe& p = probeOn("P");
    // After 0.1 s the 0.2 s delay is still running; at 0.1 + 0.15 = 0.25 s the five calls are past
    // due. The extra second afterwards shows that a call does not repeat.
    for (int i = 0; i < 5; ++i) p.invoke("Ping", 0.2f);  // one frame, five calls: each of them runs
    engine->runSeconds(0.1);
    EXPECT_EQ(count("Ping:p"), 0);
    engine->runSeconds(0.15);
    EXPECT_EQ(count("Ping:p"), 5);
    engine->runSeconds(1);
    EXPECT_EQ(count("Ping:p"), 5);
}

TEST_F(DelayedCallTest, CallsEndWithTheirComponentAndFreezeAtTimeScaleZero) {
    probeOn("P").invoke("Ping", 0.1f);
    probeOn("Q").invoke("Ping", 0.1f);
    // P goes while its call is still waiting, and time stops before any frame has run, so neither
    // call has had a chance to fire yet.
    destroy(find("P"));
    engine->time().timeScale = 0;
    // One second is ten times the 0.1 s delay, yet Q's call must not run: the delay counts scaled
    // time, which stands still at scale 0.
    engine->runSeconds(1);
    EXPECT_EQ(count("Ping:q"), 0);
    engine->time().timeScale = 1;
    engine->runSeconds(0.2);
    EXPECT_EQ(count("Ping:q"), 1);
    EXPECT_EQ(count("Ping:p"), 0);
    // Zero pending shows that P's call was taken out of the scheduler. The count of "Ping:p" alone
    // could not tell a dropped call from one still waiting.
    EXPECT_EQ(engine->scheduler().pending(), 0u);
}

TEST_F(DelayedCallTest, UnknownMethodNameIsReportedAndNothingIsScheduled) {
    // A delay of 0 would be due at once, but the name is checked inside invoke() itself: the error
    // is there without a frame having run.
    probeOn("P").invoke("Pong", 0);
    EXPECT_EQ(errors(), std::vector<std::string>{"Probe: no method \"Pong\" to call by name"});
    EXPECT_EQ(engine->scheduler().pending(), 0u);
}

TEST_F(DelayedCallTest, MissingReferenceEndsTheHandlerWithOneLineAndTheNextEventRuns) {
    // This probe is created without an "other" value, which is what makes UseOther stop halfway.
    Probe& p = probeOn("P");
    p.invoke("UseOther", 0);
    // Queued after UseOther with the same zero delay, so it shows that a stopped handler does not
    // take the next due call down with it.
    p.invoke("Ping", 0);
    frames(2);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "Probe.UseOther on \"P\" stopped: field 'other' is not set");
    EXPECT_EQ(count("UseOther-begin:p"), 1);  // the steps before the fault stay done
    EXPECT_EQ(count("UseOther-end:p"), 0);    // the rest is skipped
    EXPECT_EQ(count("Ping:p"), 1);            // and the next event still runs
}

// --- Engine faults: any other exception out of a handler ---------------------

struct FaultCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits, as GoogleTest requires.
    const char* label;
    // Handed to the probe as its "fail" field; the tween cases leave it empty because their own
    // callback throws instead.
    const char* fail;  // the probe step that throws
    bool animator;     // the probe's object plays a state whose event calls Ping
    // Runs once after the scene has started. Cases whose fault comes from starting the scene or
    // from the frames that follow pass `nothing`.
    std::function<void(Engine&, Probe&)> provoke;
    // The complete expected log line. It names component, handler and object path, then the
    // exception's text.
    const char* line;
};

// Builds one scene that serves the whole table. P carries a kinematic body (bodyType 1) with a
// trigger box, and Z's plain box is shifted by 50 of 200 units, so the two overlap from the start
// and the contact case needs no provoking.
json faultScene(const FaultCase& c) {
    json p = obj("P", {{"rect", rectAt(0, 0, 200, 200)},
                       {"components",
                        {image(),
                         {{"type", "Rigidbody2D"}, {"bodyType", 1}},
                         {{"type", "BoxCollider2D"}, {"size", {200, 200}}, {"isTrigger", true}},
                         probe("p", {{"fail", c.fail}})}}});
    // The event sits at 0.1 s of a looping one-second state, so it comes round again only at 1.1
    // s, long after the test has ended.
    if (c.animator)
        p["components"].push_back(
            {{"type", "Animator"},
             {"states", {{{"name", "idle"}, {"length", 1}, {"loop", true}, {"events", {{{"time", 0.1}, {"method", "Ping"}}}}}}},
             {"defaultState", "idle"}});
    json zone = obj("Z", {{"rect", rectAt(50, 0, 200, 200)}, {"components", {{{"type", "BoxCollider2D"}, {"size", {200, 200}}}}}});
    // Q has no "fail" step, so its own Ping works. Its call list points at P's Ping, which lets
    // the button case reach the fault through another object.
    json q = obj("Q", {{"components", {probe("q", {{"calls", {{{"target", "Canvas/P"}, {"component", "Probe"}, {"method", "Ping"}}}}})}}});
    return scene("s", json::array({canvas({p, zone, q})}));
}

class EngineFaultTest : public EngineTest, public ::testing::WithParamInterface<FaultCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Probe::events.clear();
    }
};

TEST_P(EngineFaultTest, IsOneLineOfItsOwnAndTheNextEventRuns) {
    const FaultCase& c = GetParam();
    // Must exist before start(), since the awake and start cases can throw in there, and a fault
    // nobody watches for fails the running test.
    FaultWatch watch;
    start({faultScene(c)});
    c.provoke(*engine, *find("Canvas/P").getComponent<Probe>());
    // At 60 frames a second ten frames last about 0.17 s: enough for the 0.05 s tween and the
    // animation event at 0.1 s, and too short for the event's second round.
    frames(10);
    std::vector<std::string> expected = {c.line};
    // Comparing the whole list also catches a fault that is reported twice or that brings further
    // lines with it.
    EXPECT_EQ(watch.lines, expected);
    EXPECT_EQ(errors(), expected);
    // The handler ended there; the game goes on.
    find("Canvas/Q").getComponent<Probe>()->invoke("Ping", 0);
    frames(1);
    EXPECT_EQ(std::count(Probe::events.begin(), Probe::events.end(), "Ping:q"), 1);
    // Checked again after the extra frame, so a handler that went on throwing in later frames
    // would show up.
    EXPECT_EQ(watch.lines.size(), 1u);
}

void nothing(Engine&, Probe&) {}
// Runs `fn` when a 0.05 s scale tween on the probe's object ends. With an owner the fault line
// reads "Probe.Shrunk"; without one it reads "Tween.onComplete". The object's path appears in
// both.
void throwOnComplete(Probe& p, bool owned, std::function<void()> fn) {
    auto h = scaleTo(p.transform(), {2, 2, 1}, 0.05f, Ease::Linear);
    if (owned) h.onComplete(p, "Shrunk", std::move(fn));
    else h.onComplete(std::move(fn));
}

// One row per way into a handler. The last three vary the tween callback: with an owner, without
// one, and throwing an int, which has no what() text, so the line ends in a fixed phrase instead
// of "boom".
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, EngineFaultTest,
    ::testing::Values(
        FaultCase{"creationStep", "awake", false, nothing, "engine fault in Probe.awake at \"Canvas/P\": boom"},
        FaultCase{"sceneStart", "start", false, nothing, "engine fault in Probe.start at \"Canvas/P\": boom"},
        FaultCase{"delayedCall", "Ping", false, [](Engine&, Probe& p) { p.invoke("Ping", 0); },
                  "engine fault in Probe.Ping at \"Canvas/P\": boom"},
        FaultCase{"buttonCall", "Ping", false,
                  [](Engine& e, Probe&) { e.tree().findPath("Canvas/Q")->getComponent<Probe>()->RunCalls(); },
                  "engine fault in Probe.Ping at \"Canvas/P\": boom"},
        FaultCase{"pointer", "down", false,
                  [](Engine& e, Probe&) { e.pointer().push({PointerAction::Down, px(0, 0)}); },
                  "engine fault in Probe.onPointerDown at \"Canvas/P\": boom"},
        FaultCase{"contact", "triggerEnter", false, nothing,
                  "engine fault in Probe.onTriggerEnter2D at \"Canvas/P\": boom"},
        FaultCase{"animationEvent", "Ping", true, nothing, "engine fault in Probe.Ping at \"Canvas/P\": boom"},
        FaultCase{"tweenCompletion", "", false,
                  [](Engine&, Probe& p) { throwOnComplete(p, true, [] { throw std::logic_error("boom"); }); },
                  "engine fault in Probe.Shrunk at \"Canvas/P\": boom"},
        FaultCase{"plainTweenCompletion", "", false,
                  [](Engine&, Probe& p) { throwOnComplete(p, false, [] { throw std::out_of_range("boom"); }); },
                  "engine fault in Tween.onComplete at \"Canvas/P\": boom"},
        FaultCase{"notAStandardException", "", false,
                  [](Engine&, Probe& p) { throwOnComplete(p, false, [] { throw 42; }); },
                  "engine fault in Tween.onComplete at \"Canvas/P\": an exception of no standard type"}),
    [](const auto& info) { return std::string(info.param.label); });

// Does not own the engine. The test sets it just before the macro runs, and it is stale once that
// test's fixture is gone.
Engine* failingEngine = nullptr;  // EXPECT_NONFATAL_FAILURE takes no captures

// Runs the frame as well as the invoke, because the call, and with it the failure, comes in the
// frame and has to fall inside the macro.
void pingTheFailingProbe() {
    Engine* engine = failingEngine;
    engine->tree().findPath("Canvas/P")->getComponent<Probe>()->invoke("Ping", 0);
    engine->runFrames(1);
}

// A plain TEST_F on a parameterised fixture has no parameter, so GetParam() must not be used here;
// the case is built by hand instead.
TEST_F(EngineFaultTest, FailsTheRunningTestUnlessItIsWatchedFor) {
    start({faultScene({"", "Ping", false, nothing, ""})});
    failingEngine = engine.get();
    // The macro passes only if the statement causes exactly one non-fatal failure containing this
    // text. No FaultWatch is created here, since that would keep the failure from arising.
    EXPECT_NONFATAL_FAILURE(pingTheFailingProbe(), "engine fault in Probe.Ping at \"Canvas/P\": boom");
    // A missing reference is a rule of the game, not a fault: it fails nothing.
    find("Canvas/P").getComponent<Probe>()->invoke("UseOther", 0);
    frames(1);
    // Looks at the last line only, because the fault provoked above is in the error list too.
    EXPECT_EQ(errors().back(), "Probe.UseOther on \"Canvas/P\" stopped: field 'other' is not set");
}

class SceneFileErrorTest : public EngineTest {
protected:
    // Writes `bad` to a file, loads it and returns the error's text. The good scene comes first so
    // that there is a running engine to load with. An empty result means the load raised no
    // LoadError, which then fails the caller's comparison.
    std::string loadError(const json& bad) {
        start({scene("ok", json::array())});
        assets.write("scenes/bad.json", bad.dump());
        try {
            engine->loader().loadFile(assets.file("scenes/bad.json"));
        } catch (const LoadError& e) {
            return e.what();
        }
        return "";
    }
};

struct BadScene {
    const char* label;
    json scene;
    const char* expected;  // the message after "<file>: "
};

// Takes loadError() from the base while adding parameters, so the plain tests on the base fixture
// stay free of them.
class SceneFileErrors : public SceneFileErrorTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrors, NameFileLocationAndProblem) {
    std::string msg = loadError(GetParam().scene);
    EXPECT_EQ(msg, assets.file("scenes/bad.json") + ": " + GetParam().expected);
}

// Puts the object at index 0, which is why the expected locations begin with /objects/0.
json oneObject(json o) { return scene("bad", json::array({o})); }

// Locations are paths into the JSON, with array positions as numbers. Range cases sit right at the
// edge: 8 is one more than the flags' sum 1 + 2 + 4 = 7, 9 is one past the last alignment, and -1
// is one below the first. The noName row skips oneObject(), which would supply a name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"unknownClass", oneObject(obj("A", {{"components", {{{"type", "Prob"}}}}})),
                 "at /objects/0/components/0/type: unknown class \"Prob\""},
        BadScene{"unknownField", oneObject(obj("A", {{"components", {probe("x", {{"valeu", 1}})}}})),
                 "at /objects/0/components/0/valeu: unknown field \"valeu\" of Probe"},
        BadScene{"wrongType", oneObject(obj("A", {{"components", {probe("x", {{"value", "one"}})}}})),
                 "at /objects/0/components/0/value: expected a whole number"},
        BadScene{"unknownMethod",
                 oneObject(obj("A", {{"components",
                                      {probe("x", {{"calls", {{{"target", "A"}, {"component", "Probe"},
                                                               {"method", "Pong"}}}}})}}})),
                 "at /objects/0/components/0/calls/0/method: unknown method \"Pong\" of Probe"},
        BadScene{"argToMethodWithout",
                 oneObject(obj("A", {{"components",
                                      {probe("x", {{"calls", {{{"target", "A"}, {"component", "Probe"},
                                                               {"method", "Ping"}, {"arg", 2}}}}})}}})),
                 "at /objects/0/components/0/calls/0/arg: Probe.Ping takes no argument"},
        BadScene{"missingReference",
                 oneObject(obj("A", {{"children", {obj("B", {{"components", {probe("x", {{"other", "A/C"}})}}})}}})),
                 "at /objects/0/children/0/components/0/other: no object \"A/C\""},
        BadScene{"unknownTag", oneObject(obj("A", {{"tag", "diamonds"}})), "at /objects/0/tag: unknown tag \"diamonds\""},
        BadScene{"unknownLayer", oneObject(obj("A", {{"layer", "ui"}})), "at /objects/0/layer: unknown layer \"ui\""},
        BadScene{"unknownObjectKey", oneObject(obj("A", {{"childs", json::array()}})),
                 "at /objects/0/childs: unknown key \"childs\""},
        BadScene{"noName", json{{"objects", json::array()}}, "at /name: a scene needs a name"},
        // Numbers that name a choice take only the choices there are.
        BadScene{"bodyTypeBeyond", oneObject(obj("A", {{"components", {{{"type", "Rigidbody2D"}, {"bodyType", 7}}}}})),
                 "at /objects/0/components/0/bodyType: 7 is none of 0 Dynamic, 1 Kinematic, 2 Static"},
        BadScene{"bodyTypeNegative", oneObject(obj("A", {{"components", {{{"type", "Rigidbody2D"}, {"bodyType", -1}}}}})),
                 "at /objects/0/components/0/bodyType: -1 is none of 0 Dynamic, 1 Kinematic, 2 Static"},
        BadScene{"constraintsBeyondTheFlags",
                 oneObject(obj("A", {{"components", {{{"type", "Rigidbody2D"}, {"constraints", 8}}}}})),
                 "at /objects/0/components/0/constraints: 8 is out of range 0 to 7 (a sum of the flags 1 "
                 "FreezePositionX, 2 FreezePositionY, 4 FreezeRotation)"},
        BadScene{"textAlignment", oneObject(obj("A", {{"components", {{{"type", "Text"}, {"alignment", 9}}}}})),
                 "at /objects/0/components/0/alignment: 9 is out of range 0 to 8 (0 upper left to 8 lower right, "
                 "row by row)"},
        BadScene{"layoutAlignment",
                 oneObject(obj("A", {{"components", {{{"type", "HorizontalLayoutGroup"}, {"childAlignment", -1}}}}})),
                 "at /objects/0/components/0/childAlignment: -1 is out of range 0 to 8 (0 upper left to 8 lower "
                 "right, row by row)"},
        BadScene{"missingPrefab", oneObject({{"prefab", "prefabs/nope.json"}}),
                 "at /objects/0/prefab: prefab \"prefabs/nope.json\": cannot open the file"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneFileErrorTest, BadJsonNamesTheFile) {
    start({scene("ok", json::array())});
    // The text breaks off inside the objects array, so it fails in the JSON parser before any
    // scene rule is looked at.
    assets.write("scenes/broken.json", "{\"name\": \"x\", \"objects\": [");
    try {
        engine->loader().loadFile(assets.file("scenes/broken.json"));
        FAIL() << "no error";
    } catch (const LoadError& e) {
        std::string msg = e.what();
        // rfind with position 0 returns 0 only if the message starts with this text. The parser's
        // own wording follows it and is left open.
        EXPECT_EQ(msg.rfind(assets.file("scenes/broken.json") + ": not valid JSON:", 0), 0u) << msg;
    }
}

/// `levels` objects deep, the last of them the 200 levels of prefabs/deep.json.
std::string prefabUnder(int levels) {
    std::string text = nestedChildren(levels);
    // 16 is the length of {"name": "Leaf"}, space included. The text from nestedChildren() must
    // contain it in exactly this spelling; otherwise find() returns npos and replace() throws.
    return text.replace(text.find(R"({"name": "Leaf"})"), 16, R"({"prefab": "prefabs/deep.json"})");
}

// Joins raw text instead of dumping a json value, because a number such as 1e400 does not fit a
// double and has to reach the file as written.
std::string sceneText(const std::string& objects) { return R"({"name": "bad", "objects": [)" + objects + "]}"; }

struct BadText {
    const char* label;
    std::string scene;  // the scene file's text
    std::string expected;  // the message after "<file>: "
};

// Shares the base fixture with SceneFileErrors but writes its files itself, since its cases are
// text and some of them need prefabs on disk.
class SceneTextErrors : public SceneFileErrorTest, public ::testing::WithParamInterface<BadText> {};

// Files no reader of ours ever writes: a number beyond a double, a float
// field beyond a float, nesting deep enough to overflow a recursive reader.
TEST_P(SceneTextErrors, AreLoadErrorsWithFileAndLocation) {
    start({scene("ok", json::array())});
    assets.write("scenes/bad.json", GetParam().scene);
    // The oversized number is the second element of the array, hence the /rect/anchoredPosition/1
    // in the expected message. Both prefabs are written for each case, whether its scene uses them
    // or not.
    assets.write("prefabs/huge.json", R"({"name": "P", "rect": {"anchoredPosition": [0, -1e400]}})");
    assets.write("prefabs/deep.json", nestedChildren(200));
    // Stays empty if loading raises no error, and both branches below then fail.
    std::string msg;
    try {
        engine->loader().loadFile(assets.file("scenes/bad.json"));
    } catch (const LoadError& e) {
        msg = e.what();
    }
    // A deep location is cut at the front ("at ...children/0: problem"), so the line stays short.
    const std::string& expected = GetParam().expected;
    std::string file = assets.file("scenes/bad.json") + ": ";
    // An expected text starting with "..." is compared by its beginning and its end only; the
    // others must match in full.
    if (expected.rfind("...", 0) == 0) {
        EXPECT_EQ(msg.rfind(file + "at ...", 0), 0u) << msg;
        // substr(3) drops the dots, leaving the tail the message has to end with.
        EXPECT_TRUE(msg.ends_with(expected.substr(3))) << msg;
        // Each level adds "/children/0", 11 characters, so an uncut location at 256 levels would
        // already take 2816.
        EXPECT_LT(msg.size(), file.size() + 250) << msg;
    } else {
        EXPECT_EQ(msg, file + expected);
    }
}

// The limits differ by row. 1e400 is beyond a double (about 1.8e308), while 1e300 and -3e39 fit a
// double but not a float (about 3.4e38), and 18446744073709551615 is 2^64 - 1, above the int64
// maximum. 300 levels of children make some 600 of JSON, under the limit of 1000 but over the 256
// for objects. 60 levels and the prefab's 200 each pass alone, and exceed 256 together.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneTextErrors,
    ::testing::Values(
        BadText{"numberBeyondDouble", sceneText(R"({"name": "A", "rect": {"localZ": 1e400}})"),
                "at /objects/0/rect/localZ: the number 1e400 is out of range"},
        BadText{"numberBeyondDoubleInAnArray", sceneText(R"({"name": "A"}, {"name": "B", "rect": {"sizeDelta": [1, -2e999]}})"),
                "at /objects/1/rect/sizeDelta/1: the number -2e999 is out of range"},
        BadText{"numberBeyondDoubleInAPrefab", sceneText(R"({"prefab": "prefabs/huge.json"})"),
                "at /objects/0/prefab: prefab \"prefabs/huge.json\": at /rect/anchoredPosition/1: the number -1e400 "
                "is out of range"},
        BadText{"numberBeyondFloat", sceneText(R"({"name": "A", "rect": {"localZ": 1e300}})"),
                "at /objects/0/rect/localZ: number out of range"},
        BadText{"numberBeyondFloatInAVector", sceneText(R"({"name": "A", "rect": {"localScale": [1, 1, -3e39]}})"),
                "at /objects/0/rect/localScale/2: number out of range"},
        BadText{"wholeNumberBeyondInt64",
                sceneText(R"({"name": "A", "components": [{"type": "Probe", "value": 18446744073709551615}]})"),
                "at /objects/0/components/0/value: number out of range"},
        BadText{"tenThousandLevelsOfChildren", sceneText(nestedChildren(10000)),
                "...children/0/children/0: nested deeper than 1000 levels"},
        BadText{"threeHundredLevelsOfObjects", sceneText(nestedChildren(300)),
                "...children/0/children/0: objects nested deeper than 256 levels"},
        BadText{"prefabContentsCountTowardsTheDepth", sceneText(prefabUnder(60)),
                "...children/0/children/0: objects nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SceneFileErrorTest, ASceneThatFailsToLoadLeavesTheRunningSceneInPlace) {
    start({scene("first", json::array({obj("Here")})), scene("second", json::array({obj("A", {{"tag", "nope"}})}))});
    // The switch is carried out during the next frame, so the failure reaches the log instead of
    // being thrown at this caller.
    engine->scenes().loadScene(1);
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "first");
    // Looks for an object as well as the scene's name, since the name alone would not show that
    // the old objects survived.
    EXPECT_NE(engine->tree().find("Here"), nullptr);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("unknown tag \"nope\""), std::string::npos);
}

TEST_F(SceneFileErrorTest, ButtonStyleCallsRunByNameWithTheirArgument) {
    // This fixture's SetUp does not clear the list, so the test does it before the scene is
    // created.
    Probe::events.clear();
    json calls = {{{"target", "B"}, {"component", "Probe"}, {"method", "Count"}, {"arg", 3}},
                  {{"target", "B"}, {"component", "Probe"}, {"method", "Ping"}}};
    start({scene("s", json::array({obj("A", {{"components", {probe("a", {{"calls", calls}})}}}),
                                   obj("B", {{"components", {probe("b")}}})}))});
    // The list sits on A but both entries target B: Count receives 3, then Ping runs without an
    // argument.
    find("A").getComponent<Probe>()->RunCalls();
    EXPECT_EQ(find("B").getComponent<Probe>()->value, 3);
    // Ping is the second entry, so its event being the newest shows that the list ran through to
    // its end.
    EXPECT_EQ(Probe::events.back(), "Ping:b");
}

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

// A frozen game (time scale 0) runs no physics step between two scene switches:
// the colliders of the first switch are still waiting to be dropped at the second.
TEST_F(SceneFileErrorTest, SwitchingScenesTwiceWhileFrozen) {
    json collider = {{"type", "BoxCollider2D"}, {"size", {100, 100}}, {"isTrigger", true}};
    json withCollider = json::array({obj("Zone", {{"components", {collider}}})});
    // The three scenes hold the same trigger box, so each switch leaves a collider behind and
    // brings in a new one.
    start({scene("a", withCollider), scene("b", withCollider), scene("c", withCollider)});
    // Set after start() and before the first switch, so no physics step comes between the two
    // switches.
    engine->time().timeScale = 0;
    engine->scenes().loadScene(1);
    frames(1);
    engine->scenes().loadScene(2);
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "c");
    engine->time().timeScale = 1;
    // With time running again, two frames at 60 a second last 0.033 s, longer than one physics
    // step of 0.02 s, so the waiting colliders are dealt with before the errors are checked.
    frames(2);
    EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace pr::test
