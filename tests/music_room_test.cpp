// The music room (the scene at build index 5) as it ships: six loops that start
// muted and together and stay in step on the mixer's own output, instruments
// into hands, the cabin, figures at the piano, drum, sitar and harp, the
// play-through script of docs/, and a child's rough handling.
//
// The mixer plays through SDL's file-writing driver with no pause between
// callbacks, so the mixer thread mixes every channel well ahead of the game's
// frames (the dummy driver mixes at the wall clock's pace, far behind a headless
// run); its own count of frames mixed per channel (MixedFrames.h) is what tells
// whether the loops are in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

#include "app/Dump.h"
#include "audio/AudioManager.h"
#include "characters/PlayerDrag.h"
#include "drag/DragSteps.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioEngine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

constexpr float kEps = 1e-3f;
const std::vector<std::string> kLoops{"Guitar", "Piano", "Sittar", "Tabla", "Trable", "Trumpet"};
constexpr int64_t kLoopFrames = 423360;  // every instrument loop: four bars at 100 beats a minute

class MusicRoomTest : public RealSceneTest {
protected:
    void SetUp() override { start(); }
    void TearDown() override {
        engine.reset();  // closes the audio engine
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    /// The real mixer on the file driver, then the scene.
    void start(int width = 1280, int height = 720) {
        engine.reset();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);  // the counts are what is checked, not the bytes
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        open("Level_5", {.width = width, .height = height, .headless = false});
        ASSERT_TRUE(engine->audio().isOpen());
        ASSERT_FALSE(engine->audio().isSilent()) << "no file audio driver";
    }

    std::vector<std::string> audible() const {
        std::vector<std::string> out;
        for (const auto& n : kLoops)
            if (sound(n).volume() > 0) out.push_back(n);
        return out;
    }
    bool lit(const std::string& path) const {
        GameObject& o = find(path);
        auto* ps = o.getComponent<ParticleSystem>();
        return o.activeInHierarchy() && ps && ps->isPlaying();
    }

    /// The mixer's counts of the named loops, read together, once each has mixed
    /// at least `atLeast` frames since its start.
    std::vector<int64_t> mixed(const std::vector<std::string>& names, int64_t atLeast = 4096) const {
        std::vector<int> channels;
        for (const auto& n : names) channels.push_back(sound(n).mixerChannel());
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (;;) {
            std::vector<int64_t> counts = engine->audio().mixedFrames(channels);
            bool enough = std::all_of(counts.begin(), counts.end(), [&](int64_t c) { return c >= atLeast; });
            if (enough || std::chrono::steady_clock::now() > deadline) return counts;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// Every named loop is playing, at the same place in the engine's model and
    /// on the same frame of the mixer's output.
    void expectInStep(const std::vector<std::string>& names = kLoops, int64_t atLeast = 4096) const {
        for (const auto& n : names) EXPECT_TRUE(sound(n).isPlaying()) << n;
        for (const auto& n : names) EXPECT_EQ(sound(n).position(), sound(names[0]).position()) << n;
        std::vector<int64_t> counts = mixed(names, atLeast);
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_GE(counts[i], atLeast) << names[i] << " was not mixed";
            EXPECT_EQ(counts[i], counts[0]) << names[i] << " against " << names[0];
        }
    }
    void noErrors() const { EXPECT_TRUE(errors().empty()) << errors().front(); }
};

// ---- the loops at scene start ---------------------------------------------------------------

TEST_F(MusicRoomTest, TheSixLoopsStartTogetherMutedAndStayInStepOnTheMixer) {
    for (const auto& n : kLoops) {
        EXPECT_TRUE(sound(n).loop()) << n;
        EXPECT_EQ(sound(n).starts(), 1) << n;
        EXPECT_EQ(sound(n).clip()->frames(), kLoopFrames) << n;
    }
    EXPECT_TRUE(audible().empty());
    expectInStep(kLoops, 3 * kLoopFrames);  // well past a wrap of every loop
    run("wait 3\n");
    expectInStep();
    EXPECT_GT(sound("Guitar").position(), 0);
    // The dump gives the same: one play position and one mixed count for all six.
    nlohmann::json d = dumpState(*engine);
    std::map<std::string, nlohmann::json> entries;
    for (const auto& e : d["audio"]["registry"]) entries[e["name"]] = e;
    for (const auto& n : kLoops) {
        EXPECT_EQ(entries[n]["position"].get<int64_t>(), sound(n).position()) << n;
        EXPECT_EQ(entries[n]["position"], entries["Guitar"]["position"]) << n;
        EXPECT_GT(entries[n]["mixedFrames"].get<int64_t>(), 0) << n;
    }
    noErrors();
}

// Everything a small child presses is big enough for a small finger.
TEST_F(MusicRoomTest, EveryPictureToDragAndEveryButtonIsAtLeast145CanvasUnitsAcross) {
    int looked = 0;
    for (const auto& o : engine->tree().allObjects()) {
        if (!o->activeInHierarchy() || !(o->getComponent<DragSteps>() || o->getComponent<Button>())) continue;
        if (o->path().rfind("Canvas/Shell/", 0) == 0) continue;  // the settings panel is the shell's own
        const RectTransform& r = o->transform();
        Vec2 size{r.sizeDelta().x * std::fabs(r.localScale().x), r.sizeDelta().y * std::fabs(r.localScale().y)};
        EXPECT_GE(std::min(size.x, size.y), 145.0f) << o->path();
        ++looked;
    }
    EXPECT_GE(looked, 5 + 4 + 2 + 2);  // instruments, figures, candles, key and Home
}

// Every figure's item holders are as big as a finger needs at rest: the hands, the
// face and the four holders a figure gives back on its bench (the crown slot right
// after the face). No two hands in the room overlap, nor does a hand overlap its
// own figure's face, so what is put into one hand goes to that hand alone.
TEST_F(MusicRoomTest, EveryFiguresHoldersAreBigEnoughForAFingerAndNoTwoOverlap) {
    auto sizeOf = [](const GameObject& o) {
        const RectTransform& r = o.transform();
        return Vec2{r.sizeDelta().x * std::fabs(r.localScale().x), r.sizeDelta().y * std::fabs(r.localScale().y)};
    };
    struct Box {
        std::string path;
        Rect r;
    };
    auto triggerBox = [](const GameObject& o) {
        auto* c = o.getComponent<BoxCollider2D>();
        Vec3 p = o.transform().worldPosition();
        Vec3 s = o.transform().lossyScale();
        Vec2 size{c->size().x * s.x, c->size().y * s.y};
        return Rect{p.x + c->offset().x * s.x - size.x / 2, p.y + c->offset().y * s.y - size.y / 2, size.x, size.y};
    };
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    std::vector<Box> hands;
    int figures = 0;
    for (const auto& o : engine->tree().allObjects()) {
        auto* figure = o->getComponent<PlayerDrag>();
        if (!figure) continue;
        ++figures;
        std::vector<GameObject*> holders;
        for (const auto& ref : figure->grabChilds) holders.push_back(&*ref);
        ASSERT_GE(holders.size(), 4u) << o->path();
        GameObject *face = nullptr, *handL = nullptr, *handR = nullptr;
        for (const auto& child : o->children()) {
            GameObject* c = child.get();
            if (c->tag() == "hand") {
                holders.push_back(c);
                hands.push_back({c->path(), triggerBox(*c)});
                (c->name() == "HandL" ? handL : handR) = c;
            }
            if (c->tag() == "face") face = c;
        }
        ASSERT_TRUE(face && handL && handR) << o->path();
        holders.push_back(face);
        for (GameObject* h : holders) {
            Vec2 size = sizeOf(*h);
            EXPECT_GE(std::min(size.x, size.y), 145.0f) << h->path();
            if (auto* c = h->getComponent<BoxCollider2D>())
                EXPECT_GE(std::min(c->size().x, c->size().y), 145.0f) << h->path() << "'s collider";
        }
        // The crown slot follows the face, and sits above it.
        GameObject& slot = *face->parent()->children().at(face->siblingIndex() + 1);
        EXPECT_EQ(slot.name(), "CrownSlot") << o->path();
        EXPECT_GT(slot.transform().worldPosition().y, face->transform().worldPosition().y) << o->path();
        EXPECT_FALSE(overlap(triggerBox(*face), triggerBox(*handL))) << o->path();
        EXPECT_FALSE(overlap(triggerBox(*face), triggerBox(*handR))) << o->path();
        // The hands are either side of the picture's middle, the face above them.
        EXPECT_LT(handL->transform().worldPosition().x, o->transform().worldPosition().x) << o->path();
        EXPECT_GT(handR->transform().worldPosition().x, o->transform().worldPosition().x) << o->path();
        EXPECT_GT(face->transform().worldPosition().y, handL->transform().worldPosition().y) << o->path();
    }
    EXPECT_EQ(figures, 4);
    for (size_t i = 0; i < hands.size(); ++i)
        for (size_t j = i + 1; j < hands.size(); ++j)
            EXPECT_FALSE(overlap(hands[i].r, hands[j].r)) << hands[i].path << " and " << hands[j].path;
}

// Home and back, with the band playing: every loop stopped on the way out, and all
// six started again together, muted, however they were left.
TEST_F(MusicRoomTest, LeavingAndComingBackStartsTheBandAgainTogetherAndMuted) {
    run("drag guitar to Canvas/PlayerPanel/queen/HandL\ndrag girl to Canvas/piano/sitpos\nwait 1\n");
    ASSERT_EQ(audible().size(), 2u);
    run("tap Home\nwait 0.5\n");
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 0);
    for (const auto& n : kLoops) EXPECT_FALSE(sound(n).isPlaying()) << n;
    engine->scenes().loadScene(5);
    engine->runFrames(3);
    for (const auto& n : kLoops) EXPECT_EQ(sound(n).starts(), 2) << n;
    EXPECT_TRUE(audible().empty());
    expectInStep(kLoops, 2 * kLoopFrames);
    noErrors();
}

// ---- instruments into hands -----------------------------------------------------------------

struct HandCase {
    const char* instrument;
    const char* loop;  // "" for an instrument with no loop of its own
};
class InstrumentIntoHand : public MusicRoomTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(InstrumentIntoHand, MakesExactlyItsLoopAudibleAndPickingItUpMutesIt) {
    const HandCase& c = GetParam();
    const std::string name = c.instrument, hand = "Canvas/PlayerPanel/king/HandL";
    run("drag " + name + " to " + hand + "\nwait 0.3\n");
    ASSERT_TRUE(exists(hand + "/" + name)) << "not taken";
    EXPECT_EQ(audible(), c.loop[0] ? std::vector<std::string>{c.loop} : std::vector<std::string>{});
    EXPECT_TRUE(lit(hand + "/" + name + "/" + name + "Notes"));
    EXPECT_EQ(find(hand + "/" + name).getComponent<BoxCollider2D>(), nullptr);  // stripped
    // A second instrument on the same hand is not taken and changes no loop.
    const std::string other = name == "violin" ? "trumpet" : "violin";
    run("drag " + other + " to " + hand + "\nwait 0.3\n");
    EXPECT_TRUE(exists("Canvas/front/" + other));
    EXPECT_EQ(audible().size(), c.loop[0] ? 1u : 0u);
    run("drag Canvas/front/" + other + " to Canvas/Stage\nwait 0.3\n");
    // Taken out again: silent, but still running with the others.
    run("drag " + hand + "/" + name + " to Stage\nwait 0.3\n");
    EXPECT_TRUE(exists("Canvas/front/" + name));
    EXPECT_TRUE(audible().empty());
    EXPECT_FALSE(find("Canvas/front/" + name + "/" + name + "Notes").activeSelf());
    for (const auto& n : kLoops) EXPECT_EQ(sound(n).starts(), 1) << n;
    expectInStep();
    noErrors();
}
INSTANTIATE_TEST_SUITE_P(Shelf, InstrumentIntoHand,
                         ::testing::Values(HandCase{"guitar", "Guitar"}, HandCase{"saxaphone", "Trumpet"},
                                           HandCase{"harp", "Trable"}, HandCase{"violin", ""},
                                           HandCase{"trumpet", ""}),
                         [](const auto& info) { return std::string(info.param.instrument); });

TEST_F(MusicRoomTest, AnInstrumentMovedFromHandToHandQuicklyKeepsOneLoopAudibleInStep) {
    const char* hands[] = {"Canvas/PlayerPanel/queen/HandL", "Canvas/PlayerPanel/king/HandR",
                           "Canvas/PlayerPanel/girl/HandL", "Canvas/PlayerPanel/boy/HandR"};
    run(std::string("drag guitar to ") + hands[0] + "\nframes 1\n");
    for (int round = 0; round < 12; ++round) {
        const std::string from = hands[round % 4], to = hands[(round + 1) % 4];
        ASSERT_TRUE(exists(from + "/guitar")) << round;
        finger().drag(screenCentre(from + "/guitar"), screenCentre(to), {.steps = 2});
        engine->runFrames(1);
    }
    engine->runFrames(3);
    EXPECT_TRUE(exists(std::string(hands[0]) + "/guitar"));
    EXPECT_EQ(audible(), std::vector<std::string>{"Guitar"});
    expectInStep();
    noErrors();
}

// An instrument taken out of the hand of a figure seated smaller (on the piano
// stool) is carried at the size it showed in that hand, and comes to its own
// size when let go: on the stage, or in the hand of a figure on the bench.
struct OutOfHandCase {
    const char* name;
    const char* onto;      // where it is let go
    const char* endsUnder;
};
void PrintTo(const OutOfHandCase& c, std::ostream* os) { *os << c.name; }
class InstrumentOutOfASeatedHand : public MusicRoomTest, public ::testing::WithParamInterface<OutOfHandCase> {};

TEST_P(InstrumentOutOfASeatedHand, ComesToItsOwnSizeWhenLetGo) {
    const OutOfHandCase& c = GetParam();
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    const Rect onShelf = cam.screenRect(find("Canvas/Shelf/guitar").transform());
    const std::string seated = "Canvas/piano/sitpos/girl", hand = seated + "/HandR";
    run("drag girl to Canvas/piano/sitpos\nwait 0.5\ndrag guitar to " + hand + "\nwait 0.3\n");
    ASSERT_TRUE(exists(hand + "/guitar"));
    ASSERT_LT(find(seated).transform().localScale().x, 0.9f) << "the stool seats the figure smaller";
    run("drag " + hand + "/guitar to " + c.onto + "\nwait 0.3\n");
    GameObject* guitar = engine->tree().find("guitar");
    ASSERT_NE(guitar, nullptr);
    EXPECT_EQ(guitar->parent()->path(), c.endsUnder);
    const Rect now = cam.screenRect(guitar->transform());
    EXPECT_NEAR(now.width, onShelf.width, 0.5f);
    EXPECT_NEAR(now.height, onShelf.height, 0.5f);
    noErrors();
}
INSTANTIATE_TEST_SUITE_P(
    Piano, InstrumentOutOfASeatedHand,
    ::testing::Values(OutOfHandCase{"ontoTheStage", "Canvas/Stage", "Canvas/front"},
                      OutOfHandCase{"intoABenchFiguresHand", "Canvas/PlayerPanel/king/HandL", "Canvas/PlayerPanel/king/HandL"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the cabin ------------------------------------------------------------------------------

struct CabinCase {
    int keyTaps;
    bool takes;
};
class CabinTest : public MusicRoomTest, public ::testing::WithParamInterface<CabinCase> {};

TEST_P(CabinTest, TakesAnInstrumentOnlyWhileOpen) {
    const CabinCase& c = GetParam();
    for (int i = 0; i < c.keyTaps; ++i) run("tap CabinKey\nwait 0.4\n");
    EXPECT_EQ(find("Canvas/CabinBox").getComponent<Animator>()->currentState(), c.takes ? "cabinopen" : "cabinclose");
    run("drag saxaphone to Canvas/CabinBox/cabin\nwait 0.3\n");
    EXPECT_EQ(exists("Canvas/CabinBox/cabin/saxaphone"), c.takes);
    EXPECT_EQ(exists("Canvas/front/saxaphone"), !c.takes);
    EXPECT_TRUE(audible().empty());
    if (c.takes) {
        EXPECT_EQ(sound("cabin").starts(), c.keyTaps);
        run("tap CabinKey\nwait 0.4\n");  // shut on it: it stays inside, the cabin takes nothing more
        EXPECT_TRUE(exists("Canvas/CabinBox/cabin/saxaphone"));
        EXPECT_FALSE(find("Canvas/CabinBox/cabin").getComponent<BoxCollider2D>()->isEnabled());
        run("drag guitar to Canvas/CabinBox/cabin\nwait 0.3\n");
        EXPECT_TRUE(exists("Canvas/front/guitar"));
    }
    noErrors();
}
INSTANTIATE_TEST_SUITE_P(Key, CabinTest,
                         ::testing::Values(CabinCase{0, false}, CabinCase{1, true}, CabinCase{2, false}),
                         [](const auto& info) { return std::to_string(info.param.keyTaps) + "taps"; });

// ---- figures at the instruments -------------------------------------------------------------

struct PlaceCase {
    const char* place;   // where the figure is put
    const char* parent;  // what it ends up under
    const char* loop;
    const char* notes;
    float scale;  // the drum leaves a figure at its size, the others seat it smaller
};
class FigureAtInstrument : public MusicRoomTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FigureAtInstrument, MakesItsLoopAudibleAndLeavingMutesIt) {
    const PlaceCase& c = GetParam();
    run(std::string("drag queen to ") + c.place + "\nwait 0.5\n");
    const std::string placed = std::string(c.parent) + "/queen";
    ASSERT_TRUE(exists(placed));
    EXPECT_EQ(audible(), std::vector<std::string>{c.loop});
    EXPECT_TRUE(lit(c.notes));
    EXPECT_NEAR(find(placed).transform().localScale().x, c.scale, kEps);
    run("drag " + placed + " to Stage\nwait 0.5\n");
    EXPECT_TRUE(exists("Canvas/front/queen"));
    EXPECT_TRUE(audible().empty());
    // Put back at leisure, the same loop is audible again, still in step with the rest.
    run(std::string("drag Canvas/front/queen to ") + c.place + "\nwait 0.5\n");
    EXPECT_EQ(audible(), std::vector<std::string>{c.loop});
    expectInStep();
    noErrors();
}
INSTANTIATE_TEST_SUITE_P(
    Band, FigureAtInstrument,
    ::testing::Values(PlaceCase{"Canvas/piano/sitpos", "Canvas/piano/sitpos", "Piano", "Canvas/piano/PianoNotes", 0.6f},
                      PlaceCase{"Canvas/drumtable", "Canvas/drumtable", "Tabla", "Canvas/drumtable/DrumNotes", 1},
                      PlaceCase{"Canvas/hutmusic/sitar", "Canvas/hutmusic", "Sittar", "Canvas/hutmusic/sitar/SitarNotes", 0.6f},
                      PlaceCase{"Canvas/hutmusic/standharp", "Canvas/hutmusic", "Sittar",
                                "Canvas/hutmusic/standharp/HarpNotes", 0.6f}),
    [](const auto& info) { return std::string(info.param.loop) + "_" + (std::string(info.param.place).find("harp") != std::string::npos ? "harp" : "own"); });

// A figure put at the drum, the sitar or the harp goes in as the first child of
// the place, and what it holds in its hands shows: at the drum it plays from
// behind the drums, which hide its legs and no more than a quarter of what its
// hands hold out, its face above them; at the sitar or the harp it sits in front of the instrument, whose
// picture is drawn before the place's figures. The queen brings the little harp
// in her hand.
struct PlayerCase {
    const char* place;
    const char* parent;
    const char* picture;  // the instrument's picture
    bool inFront;         // the figure is drawn in front of it
};
void PrintTo(const PlayerCase& c, std::ostream* os) { *os << c.picture; }
class WhatAPlayerHolds : public MusicRoomTest, public ::testing::WithParamInterface<PlayerCase> {
protected:
    /// Where `o` comes in the drawing order (the tree's, depth first).
    size_t drawn(const GameObject& o) const {
        auto all = engine->tree().allObjects();
        return std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.get() == &o; }) - all.begin();
    }
};

TEST_P(WhatAPlayerHolds, ShowsWhileItPlays) {
    const PlayerCase& c = GetParam();
    run(std::string("drag harp to Canvas/PlayerPanel/queen/HandR\nwait 0.3\ndrag queen to ") + c.place + "\nwait 0.5\n");
    const std::string queen = std::string(c.parent) + "/queen";
    ASSERT_TRUE(exists(queen));
    ASSERT_TRUE(exists(queen + "/HandR/harp"));
    GameObject& picture = find(c.picture);
    GameObject& harp = find(queen + "/HandR/harp");
    EXPECT_EQ(find(queen).siblingIndex(), 0) << "the place's first child";
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    Rect in = cam.screenRect(harp.transform()), behind = cam.screenRect(picture.transform());
    if (c.inFront) {
        EXPECT_GT(drawn(harp), drawn(picture)) << "drawn over the instrument";
    } else {
        EXPECT_LT(drawn(find(queen)), drawn(picture)) << "behind the drums";
        EXPECT_GE(behind.y - in.y + 1, in.height * 0.75f) << "what she holds shows above the drums";  // y grows down
        EXPECT_LT(screenCentre(queen + "/Face").y, behind.y) << "the face shows above the drums";
        EXPECT_LT(cam.screenRect(find(queen).transform()).y + cam.screenRect(find(queen).transform()).height,
                  behind.y + behind.height) << "her feet behind the drums";
    }
    noErrors();
}
INSTANTIATE_TEST_SUITE_P(Band, WhatAPlayerHolds,
                         ::testing::Values(PlayerCase{"Canvas/drumtable", "Canvas/drumtable", "Canvas/drumtable/Drums", false},
                                           PlayerCase{"Canvas/hutmusic/sitar", "Canvas/hutmusic", "Canvas/Hut/Sitar", true},
                                           PlayerCase{"Canvas/hutmusic/standharp", "Canvas/hutmusic",
                                                      "Canvas/Hut/StandHarp", true}),
                         [](const auto& info) {
                             std::string p = info.param.picture;
                             return p.substr(p.rfind('/') + 1);
                         });

// A figure let go on the sitar or the drum and grabbed again at once leaves that
// contact while it is carried: the loop is stopped, not muted, and since a later
// placement only turns it up, it stays silent until the room is entered again.
struct GrabCase {
    const char* place;
    const char* loop;
    int framesBetween;
};
class GrabbedStraightBack : public MusicRoomTest, public ::testing::WithParamInterface<GrabCase> {};

TEST_P(GrabbedStraightBack, StopsTheLoopUntilTheRoomIsEnteredAgain) {
    const GrabCase& c = GetParam();
    run(std::string("drag queen to ") + c.place + "\nframes " + std::to_string(c.framesBetween) + "\n");
    Vec2 where = screenCentre(engine->tree().find("queen")->path());
    finger().drag(where, screenCentre("Canvas/Stage"));
    engine->runFrames(30);
    EXPECT_FALSE(sound(c.loop).isPlaying());
    run(std::string("drag Canvas/front/queen to ") + c.place + "\nwait 0.5\n");
    EXPECT_FALSE(exists("Canvas/front/queen"));  // placed again...
    EXPECT_NEAR(sound(c.loop).volume(), 1, kEps);
    EXPECT_FALSE(sound(c.loop).isPlaying());     // ...and silent
    std::vector<std::string> others;
    for (const auto& n : kLoops)
        if (n != c.loop) others.push_back(n);
    expectInStep(others);
    // Home and back: all six run together again from the start.
    run("tap Home\nwait 1\n");
    engine->scenes().loadScene(5);
    engine->runFrames(3);
    EXPECT_TRUE(sound(c.loop).isPlaying());
    for (const auto& n : kLoops) EXPECT_EQ(sound(n).starts(), 2) << n;
    expectInStep();
    noErrors();
}
INSTANTIATE_TEST_SUITE_P(Quick, GrabbedStraightBack,
                         ::testing::Values(GrabCase{"Canvas/hutmusic/sitar", "Sittar", 0},
                                           GrabCase{"Canvas/hutmusic/sitar", "Sittar", 1},
                                           GrabCase{"Canvas/drumtable", "Tabla", 0}),
                         [](const auto& info) {
                             return std::string(info.param.loop) + "_after" + std::to_string(info.param.framesBetween);
                         });

// ---- the play-through and rough handling ----------------------------------------------------

TEST_F(MusicRoomTest, ThePlayThroughStartsTheBandOneByOneAndShutsTheCabinOnTheTrumpet) {
    play(std::string(PLAYROOM_SOURCE_ASSETS) + "/../docs/level5_play.txt");
    EXPECT_TRUE(exists("Canvas/piano/sitpos/girl"));
    EXPECT_TRUE(exists("Canvas/drumtable/boy"));
    EXPECT_TRUE(exists("Canvas/front/queen/HandL/guitar"));
    EXPECT_TRUE(exists("Canvas/front/queen/HandR/harp"));
    EXPECT_TRUE(exists("Canvas/piano/sitpos/girl/HandR/saxaphone"));
    EXPECT_TRUE(exists("Canvas/drumtable/boy/HandL/violin"));
    EXPECT_TRUE(exists("Canvas/CabinBox/cabin/trumpet"));
    EXPECT_EQ(find("Canvas/CabinBox").getComponent<Animator>()->currentState(), "cabinclose");
    EXPECT_EQ(audible(), (std::vector<std::string>{"Guitar", "Piano", "Tabla", "Trable", "Trumpet"}));
    EXPECT_TRUE(lit("Canvas/piano/PianoNotes"));
    EXPECT_TRUE(lit("Canvas/drumtable/DrumNotes"));
    EXPECT_TRUE(lit("Canvas/drumtable/boy/HandL/violin/violinNotes"));
    expectInStep();
    noErrors();
}

TEST_F(MusicRoomTest, AFigureGoingBackToTheBenchKeepsItsInstrumentAndItsMusic) {
    run("drag queen to Stage\nwait 0.3\ndrag guitar to Canvas/front/queen/HandL\nwait 0.3\n");
    Vec2 grip = screenCentre("Canvas/front/queen/HandR");  // clear of the guitar, which lies on top
    finger().drag(grip, grip + (screenCentre("Canvas/PlayerPanel") - screenCentre("Canvas/front/queen")));
    engine->runFrames(30);
    EXPECT_TRUE(exists("Canvas/PlayerPanel/queen/HandL/guitar"))
        << "the guitar is at " << engine->tree().find("guitar")->path();
    EXPECT_EQ(audible(), std::vector<std::string>{"Guitar"});
    EXPECT_TRUE(lit("Canvas/PlayerPanel/queen/HandL/guitar/guitarNotes"));
    noErrors();
}

TEST_F(MusicRoomTest, AFigureTakenFromThePianoWhileTheCabinSwingsOpen) {
    run("drag girl to Canvas/piano/sitpos\nwait 0.5\ntap CabinKey\n");
    finger().drag(screenCentre("Canvas/piano/sitpos/girl"), screenCentre("Canvas/Stage"), {.steps = 3});
    engine->runFrames(30);
    EXPECT_TRUE(exists("Canvas/front/girl"));
    EXPECT_TRUE(audible().empty());
    EXPECT_FALSE(find("Canvas/piano/PianoNotes").activeSelf());
    EXPECT_EQ(find("Canvas/CabinBox").getComponent<Animator>()->currentState(), "cabinopen");
    run("drag guitar to Canvas/CabinBox/cabin\nwait 0.3\n");
    EXPECT_TRUE(exists("Canvas/CabinBox/cabin/guitar"));
    expectInStep();
    noErrors();
}

TEST_F(MusicRoomTest, TheSettingsPanelHoldsTheBandTogetherAndTheMusicPlaysOn) {
    run("drag guitar to Canvas/PlayerPanel/queen/HandL\ndrag girl to Canvas/piano/sitpos\nwait 1\n");
    ASSERT_EQ(audible(), (std::vector<std::string>{"Guitar", "Piano"}));
    run("tap SettingsButton\nwait 0.5\n");
    for (const auto& n : kLoops) EXPECT_TRUE(sound(n).isHeld()) << n;
    EXPECT_FALSE(sound("Music").isHeld());
    std::vector<int64_t> before = mixed(kLoops);
    run("wait 2\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the mixer runs on meanwhile
    std::vector<int64_t> after = mixed(kLoops);
    EXPECT_EQ(before, after) << "a held loop was mixed on";
    run("tap Canvas/Shell/Panel/Close\nwait 1\n");
    for (const auto& n : kLoops) EXPECT_FALSE(sound(n).isHeld()) << n;
    EXPECT_EQ(audible(), (std::vector<std::string>{"Guitar", "Piano"}));
    expectInStep(kLoops, after[0] + 4096);
    noErrors();
}

// The long run: PLAYROOM_BAND_MINUTES=10 plays that long in game time (default a
// fifth of a minute in the suite), moving instruments and figures about every 5 s
// and opening the settings, and after every move checks the six loops on the
// mixer; at the end, once the mixer has mixed at least as long as was played.
TEST_F(MusicRoomTest, TheBandStaysInStepThroughALongPlay) {
    const char* env = std::getenv("PLAYROOM_BAND_MINUTES");
    const double minutes = env ? std::atof(env) : 0.2;
    // Each move names what it takes by name, wherever the earlier moves left it.
    const char* moves[] = {
        "drag guitar to Canvas/PlayerPanel/queen/HandL\n",
        "drag girl to Canvas/piano/sitpos\n",
        "drag harp to Canvas/PlayerPanel/king/HandR\n",
        "drag boy to Canvas/drumtable\n",
        "tap SettingsButton\nwait 1\ntap Canvas/Shell/Panel/Close\n",
        "drag girl to Canvas/Stage\n",
        "drag guitar to Canvas/PlayerPanel/king/HandL\n",
        "drag boy to Canvas/PlayerPanel\n",
        "drag harp to Canvas/Stage\n",
        "drag guitar to Canvas/Stage\ndrag girl to Canvas/PlayerPanel\n",
    };
    size_t mostAudible = 0;
    const double playFrames = minutes * 60 * 60;
    int steps = 0;
    for (int i = 0; engine->time().frameCount < playFrames; ++i, ++steps) {
        run(std::string(moves[i % 10]) + "wait 5\n");
        mostAudible = std::max(mostAudible, audible().size());
        // The mixer has got at least most of the way to the game's time.
        expectInStep(kLoops, static_cast<int64_t>(engine->time().frameCount * 735 * 0.8));
        if (HasFailure()) return;
    }
    expectInStep(kLoops, static_cast<int64_t>(minutes * 60 * 44100));
    std::vector<int64_t> counts = mixed(kLoops);
    std::cout << "after " << minutes << " min of play: " << engine->time().frameCount << " frames, every loop mixed "
              << counts[0] << " frames (" << counts[0] / 44100.0 / 60 << " min)\n";
    EXPECT_GE(mostAudible, std::min<size_t>(static_cast<size_t>(steps), 3));  // the moves did make the band play
    noErrors();
}

}  // namespace
}  // namespace pr::test
