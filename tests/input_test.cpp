// Pointer input: which object a press reaches, what its receiver hears while
// the pointer moves, one press at a time, and SDL's doubled mouse/touch events.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/input/EventPump.h"
#include "platform/input/PointerRouter.h"
#include "support/EngineFixture.h"
#include "support/PointerLog.h"
#include "support/UiScene.h"

namespace pr::test {
namespace {

using Events = std::vector<std::string>;

// Builds the JSON for a PointerLog component. The label ends up after the colon in each recorded
// event, so log("top") gives entries such as "down:top" and tells the expected lists which object
// was reached.
json log(const std::string& label, bool enabled = true) {
    return {{"type", "PointerLog"}, {"label", label}, {"enabled", enabled}};
}

// Scene shared by the tests here, in canvas units with the origin at the screen centre. Panel
// covers x -500..500 and y -300..300 and has a handler of its own, so a press that a child does
// not take shows up as "panel". Top (x -100..100) and Over (50..250) overlap on purpose. Moving or
// resizing a picture shifts the points used in the cases below.
json pictures() {
    json panel = obj(
        "Panel",
        {{"rect", rectAt(0, 0, 1000, 600)},
         {"components", {image(), log("panel")}},
         {"children",
          {obj("Plain", {{"rect", rectAt(-400, 200, 100, 100)}, {"components", {image()}}}),
           obj("Top", {{"rect", rectAt(0, 0, 200, 200)}, {"components", {image(), log("top")}}}),
           obj("Over", {{"rect", rectAt(150, 0, 200, 200)}, {"components", {image(), log("over")}}}),
           obj("Ghost",
               {{"rect", rectAt(-400, -200, 100, 100)}, {"components", {image(false), log("ghost")}}}),
           obj("Off", {{"active", false},
                       {"rect", rectAt(400, 200, 100, 100)},
                       {"components", {image(), log("off")}}}),
           obj("Dim",
               {{"rect", rectAt(400, -200, 100, 100)}, {"components", {image(true, false), log("dim")}}}),
           obj("Muted",
               {{"rect", rectAt(-200, -200, 100, 100)}, {"components", {image(), log("muted", false)}}}),
           obj("Pair", {{"rect", rectAt(-300, 0, 80, 80)}, {"components", {image(), log("a"), log("b")}}}),
           obj("Holder", {{"rect", rectAt(-200, 200, 100, 100)},
                          {"components", {log("holder")}},
                          {"children",
                           {obj("Leaf", {{"rect", rectAt(0, 0, 50, 50)}, {"components", {image()}}})}}})}}});
    // Bar and Big lie outside Panel, so a press that misses them finds nothing behind it and
    // leaves the log empty instead of reporting "panel".
    return canvas(
        {panel,
         obj("Bar", {{"rect", rectAt(-700, -400, 300, 20, 45)}, {"components", {image(), log("bar")}}}),
         obj("Big", {{"rect", rectAt(700, 400, 100, 100, 0, 2)}, {"components", {image(), log("big")}}})});
}

// Starts an engine on the shared pictures for each test. The event log is static and outlives a
// single test, so it is cleared before the scene starts; otherwise entries from an earlier test
// would lead the list being compared.
class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PointerLog::events.clear();
        start({scene("s", json::array({pictures()}))});
    }
    PointerRouter& router() { return engine->pointer(); }
};

// One press position and the complete log it must give. An empty list means that no handler heard
// the press.
struct RouteCase {
    const char* label;
    Vec2 at;  // canvas units
    Events expected;
};

class RouteTest : public InputTest, public ::testing::WithParamInterface<RouteCase> {};

// Taps one point and compares the whole log, so an extra receiver fails the test just as a missing
// one does. The error check also covers the points where nothing is hit.
TEST_P(RouteTest, PressReachesTheNearestHandlerOfTheTopmostPicture) {
    const RouteCase& c = GetParam();
    finger().tap(px(c.at.x, c.at.y));
    EXPECT_EQ(PointerLog::events, c.expected);
    EXPECT_TRUE(errors().empty());
}

// Two cases need arithmetic. For Bar, turned 45 degrees, (-630, -330) is offset (70, 70) from its
// centre, about 99 along its length and within the half length of 150; (-600, -400) would be
// inside the unturned rect but is about 71 off the axis, against a half height of 10. Big is 100
// wide at scale 2, so 790 is 90 from its centre, inside 100 but outside the unscaled 50. The
// labels become test names, so they must be unique and use plain letters or digits.
INSTANTIATE_TEST_SUITE_P(
    Pictures, RouteTest,
    ::testing::Values(RouteCase{"bubblesToAncestor", {-400, 200}, {"down:panel", "up:panel"}},
                      RouteCase{"nearestAncestorWins", {-200, 200}, {"down:holder", "up:holder"}},
                      RouteCase{"ownHandler", {-50, 0}, {"down:top", "up:top"}},
                      RouteCase{"laterSiblingOnTop", {75, 0}, {"down:over", "up:over"}},
                      RouteCase{"raycastTargetOffPassesThrough", {-400, -200}, {"down:panel", "up:panel"}},
                      RouteCase{"inactiveSkipped", {400, 200}, {"down:panel", "up:panel"}},
                      RouteCase{"disabledImageSkipped", {400, -200}, {"down:panel", "up:panel"}},
                      RouteCase{"disabledHandlerSkipped", {-200, -200}, {"down:panel", "up:panel"}},
                      RouteCase{"everyHandlerInOrder", {-300, 0}, {"down:a", "down:b", "up:a", "up:b"}},
                      RouteCase{"rotatedRectHit", {-630, -330}, {"down:bar", "up:bar"}},
                      RouteCase{"rotatedRectMiss", {-600, -400}, {}},
                      RouteCase{"scaledRectHit", {790, 400}, {"down:big", "up:big"}},
                      RouteCase{"nothingThere", {900, -500}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Each drag reports the step since the previous position, not the distance from the press. Pixel y
// grows downwards while the log has y upwards, so +20 becomes -20; the second move goes from (30,
// 20) to (20, 25) and logs -10,-5.
TEST_F(InputTest, DragsGoToTheReceiverInPixelsWithYUpAndTheReleaseFollowsItAnywhere) {
    Vec2 start = px(-50, 0);
    finger().down(start);
    finger().move(start + Vec2{30, 20});
    finger().move(start + Vec2{20, 25});
    finger().move(start + Vec2{20, 25});  // no movement, no drag
    EXPECT_EQ(router().receiver(), &find("Canvas/Panel/Top"));
    // The release is itself a movement: the press was at pixel (910, 540) and the last move ended
    // at (930, 565), so going to (100, 100) logs a final drag of -830,465 before the "up".
    finger().up({100, 100});  // over nothing, far from the press
    Events expected = {"down:top",        "begin:top 30,-20",  "drag:top 30,-20",
                       "drag:top -10,-5", "drag:top -830,465", "up:top"};
    EXPECT_EQ(PointerLog::events, expected);
    EXPECT_FALSE(router().pressed());
}

// The release also moves 10 units from the last position, so this covers both a stray move and a
// stray "up" with no press to belong to.
TEST_F(InputTest, MovesWithoutAPressReachNobody) {
    finger().move(px(-50, 0));
    finger().up(px(-40, 0));
    EXPECT_TRUE(PointerLog::events.empty());
}

TEST_F(InputTest, ASecondDownOfAPointerAlreadyDownIsIgnoredAndTheHeldPressGoesOn) {
    // Its release was lost (the window lost focus mid-press, say): ending the
    // held press here would click whatever it is on, between two presses.
    finger().down(px(-50, 0));
    finger().down(px(200, 0));
    // The step is measured from the first press at -50, giving 10,0. Had the ignored second press
    // at 200 replaced the stored position, this would log -240,0.
    finger().move(px(-40, 0));
    EXPECT_EQ(router().receiver(), &find("Canvas/Panel/Top"));
    finger().up(px(-40, 0));
    Events expected = {"down:top", "begin:top 10,0", "drag:top 10,0", "up:top"};
    EXPECT_EQ(PointerLog::events, expected);
}

// The same finger sequence runs with both settings; only the expected log differs.
struct FingersCase {
    const char* label;
    bool multiTouch;
    Events expected;
};

class FingersTest : public InputTest, public ::testing::WithParamInterface<FingersCase> {};

// Finger 2 presses, moves and lifts while finger 1 holds Top. With multi-touch off, none of that
// is logged, and finger 2 lifting must not end finger 1's press. With it on, each finger keeps its
// own receiver, so Over gets its full down, drag and up before Top's "up".
TEST_P(FingersTest, SecondFingerCountsOnlyWithMultiTouch) {
    engine->device().setMultiTouch(GetParam().multiTouch);
    finger(1).down(px(-50, 0));
    finger(2).down(px(200, 0));
    finger(2).move(px(210, 0));
    finger(2).up(px(210, 0));
    finger(1).up(px(-50, 0));
    finger(2).down(px(200, 0));  // the first press is over: a new one is taken
    EXPECT_EQ(PointerLog::events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Touch, FingersTest,
    ::testing::Values(FingersCase{"multiTouchOff", false, {"down:top", "up:top", "down:over"}},
                      FingersCase{"multiTouchOn",
                                  true,
                                  {"down:top", "down:over", "begin:over 10,0", "drag:over 10,0", "up:over",
                                   "up:top", "down:over"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The which field carries the source: SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from
// a touch, and other values stand for a real mouse. Positions are in pixels.
SDL_Event mouseButton(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x, e.button.y = y;
    return e;
}

SDL_Event mouseMotion(Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
    return e;
}

// Touch positions are fractions of the window, not pixels, so 0.5 is the middle. The finger id is
// fixed so that down, motion and up read as one finger; the touch id tells a real screen from
// SDL_MOUSE_TOUCHID.
SDL_Event touchEvent(Uint32 type, SDL_TouchID touch, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = 1;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

TEST_F(InputTest, SdlTouchAndMouseCopiesOfOnePressCountOnce) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Empties the queue first, since events left there would be pumped ahead of the sequence and
    // change the log.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    constexpr SDL_TouchID screen = 7;
    // As SDL reports them: a touch with the mouse click it makes up, then a
    // mouse click with the touch it makes up. Multi-touch is on, so a copy
    // taken as a press of its own would show as a second "down".
    engine->device().setMultiTouch(true);
    SDL_Event sequence[] = {
        touchEvent(SDL_FINGERDOWN, screen, 0.5f, 0.5f),
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 960, 540),
        touchEvent(SDL_FINGERMOTION, screen, 0.55f, 0.5f),
        mouseMotion(SDL_TOUCH_MOUSEID, 1056, 540),
        touchEvent(SDL_FINGERUP, screen, 0.55f, 0.5f),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 1056, 540),
        mouseButton(SDL_MOUSEBUTTONDOWN, 0, 960, 540),
        touchEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0.5f, 0.5f),
        mouseMotion(0, 1000, 560),
        touchEvent(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0.52f, 0.52f),
        mouseButton(SDL_MOUSEBUTTONUP, 0, 1000, 560),
        touchEvent(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0.52f, 0.52f),
    };
    // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered out, so a
    // plain check for a negative result would not be enough.
    for (SDL_Event& e : sequence) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    pumpEvents(engine->pointer(), engine->viewport(), nullptr);
    frames(1);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // On the 1920 by 1080 screen 0.55 is pixel 1056, 96 from the press at 960. The mouse press
    // moves 40 right and 20 down, hence 40,-20. Its touch copy at 0.52 maps to about (998.4,
    // 561.6), so counting that copy would also add a small extra drag.
    Events expected = {"down:top", "begin:top 96,0",   "drag:top 96,0",   "up:top",
                       "down:top", "begin:top 40,-20", "drag:top 40,-20", "up:top"};
    EXPECT_EQ(PointerLog::events, expected);
}

// Key-down event; repeat marks one that the system generates while the key is held.
SDL_Event key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Pumps the same queue twice to show that the first call stops at the close event and that the
// second takes up what was queued after it.
TEST_F(InputTest, ThePumpHandsTheProgramTheCloseAndTheOverlayKeyAndLeavesWhatFollowsTheClose) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Vec2 at = px(-50, 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Three presses of F3 (a held key's repeats do not count), a press on a
    // picture, the window closing, and the release.
    SDL_Event sequence[] = {key(SDLK_F3), key(SDLK_F3, true), key(SDLK_F3), key(SDLK_F1), key(SDLK_F3),
                            mouseButton(SDL_MOUSEBUTTONDOWN, 0, int(at.x), int(at.y)), quit,
                            mouseButton(SDL_MOUSEBUTTONUP, 0, int(at.x), int(at.y))};
    for (SDL_Event& e : sequence) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();

    // The press stands before the close in the queue and is still delivered. Three F3 presses
    // count; including the repeat or F1 would make the number even.
    WindowEvents first = pumpEvents(engine->pointer(), engine->viewport(), nullptr);
    frames(1);
    EXPECT_TRUE(first.closed);
    EXPECT_TRUE(first.overlayToggled);
    EXPECT_EQ(PointerLog::events, Events{"down:top"});

    // The result describes one call, so both flags are false again here although the first call
    // set them. The release left behind now reaches Top.
    WindowEvents second = pumpEvents(engine->pointer(), engine->viewport(), nullptr);
    frames(1);
    // Shut down only after the second pump, because the release waits in SDL's own queue between
    // the two calls.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_FALSE(second.closed);
    EXPECT_FALSE(second.overlayToggled);
    // The extra parentheses are needed: the preprocessor would otherwise split the braced list at
    // its comma and pass the macro too many arguments.
    EXPECT_EQ(PointerLog::events, (Events{"down:top", "up:top"}));
}

}  // namespace
}  // namespace pr::test
