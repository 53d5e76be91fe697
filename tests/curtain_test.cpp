// The loading curtain every play scene opens under, on the game's own scenes:
// it covers the scene from the frame of the tap, takes every press, lifts when
// its animation has played and the scene's pictures are in (whichever is
// later), asks for an interstitial on the way, and an interstitial it brings
// pauses the game with its loops parked until the card is closed.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/ads/AdJournal.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSdk.h"
#include "platform/animation/Animator.h"
#include "platform/pictures/PictureCache.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/SceneCover.h"
#include "shell/PrefKeys.h"
#include "shell/SettingController.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

constexpr const char* kCurtain = "Canvas/Loading";
constexpr const char* kSun = "Canvas/Loading/Holder/Sun";

bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        SDL_Delay(5);
    }
    return done();
}

class CurtainTest : public RealSceneTest {
protected:
    bool curtainUp() {
        GameObject* c = engine->tree().findPath(kCurtain);
        return c && c->activeInHierarchy();
    }
    /// Frames played until the curtain is down (at most 10 s).
    int framesUntilLifted() {
        int n = 0;
        for (; curtainUp() && n < 600; ++n) frames(1);
        return n;
    }
    Animator& sunAnimator() { return *find(kSun).getComponent<Animator>(); }
    /// The pictures the scene shows as it starts, but the curtain's.
    std::vector<std::string> scenePictures() {
        std::vector<std::string> names;
        for (const auto& o : engine->tree().allObjects()) {
            if (!o->activeInHierarchy() || o->path().starts_with(kCurtain)) continue;
            if (auto* image = o->getComponent<Image>(); image && image->isEnabled() && !image->sprite.empty())
                names.push_back(image->sprite);
        }
        return names;
    }
};

// ---- every play scene, entered from the menu by its tile -----------------------------------------

struct Entry {
    const char* tile;
    const char* scene;
    bool stopsEffects;  // its lift stops the effects still playing (the music room keeps its band)
};

class CurtainScenes : public CurtainTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(CurtainScenes, CoversTheSceneFromTheTapTakesPressesAndLiftsAfterItsAnimation) {
    const Entry& e = GetParam();
    open("MainMenu");
    finger().tap(std::string("Canvas/Levels/") + e.tile);
    ASSERT_EQ(engine->scenes().activeSceneName(), e.scene);
    EXPECT_TRUE(curtainUp()) << "the first frame of the scene is the curtain's";
    EXPECT_EQ(sunAnimator().currentState(), "open");

    finger().tap("Canvas/Home");  // under the curtain: nothing takes it
    EXPECT_EQ(engine->scenes().activeSceneName(), e.scene);
    AudioManager::instance->PlayLoop("Fire");  // an effect still going as the curtain lifts
    frames(1);
    const int lifted = framesUntilLifted() + 3;  // the tap on Home and the frame above
    // 0.8 s opening, 0.25 s lift: no sooner, and with nothing to wait for, no later.
    EXPECT_GE(lifted, 64);
    EXPECT_LE(lifted, 65);
    EXPECT_FALSE(sunAnimator().isEnabled());
    EXPECT_EQ(logged("ADD On"), 1) << "the first entry of an installation asks for an interstitial";
    EXPECT_EQ(engine->prefs().getInt(PrefKeys::addCount), 1);
    EXPECT_EQ(sound("Fire").isPlaying(), !e.stopsEffects);
    EXPECT_TRUE(sound("Music").isPlaying());
    if (std::string(e.scene) == "Level_5")
        for (const char* loop : {"Guitar", "Piano", "Tabla"}) EXPECT_TRUE(sound(loop).isPlaying()) << loop;

    finger().tap("Canvas/Home");  // the scene is the child's now
    EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

INSTANTIATE_TEST_SUITE_P(PlayScenes, CurtainScenes,
                         ::testing::Values(Entry{"Level1", "Level_1", true}, Entry{"Level2", "Level_2", true},
                                           Entry{"Level3", "Level_3", true}, Entry{"Level4", "Level_4", true},
                                           Entry{"Level5", "Level_5", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

// ---- whichever is later: the animation or the pictures ------------------------------------------

TEST_F(CurtainTest, PicturesStillComingKeepTheCurtainUpPastItsAnimationUntilTheyAreIn) {
    open("MainMenu");
    engine->scenes().loadScene(2);
    frames(1);
    ASSERT_TRUE(curtainUp());
    // As a renderer's first frame would leave it: one picture still to decode.
    const std::string late = scenePictures().front();
    ASSERT_FALSE(engine->pictures().loaded(late));
    engine->cover().expect({late});
    frames(120);  // two seconds: well past the animation
    EXPECT_TRUE(curtainUp());
    EXPECT_EQ(sunAnimator().currentState(), "wait");
    engine->pictures().prefetch({late}, true);
    EXPECT_TRUE(eventually([&] { return engine->pictures().pixelsReady(late); }));
    frames(1);
    EXPECT_EQ(sunAnimator().currentState(), "lift");
    const int lift = framesUntilLifted();
    EXPECT_GE(lift, 15);
    EXPECT_LE(lift, 16);
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

// ---- drawn: the curtain at once, the scene's pictures behind it ----------------------------------

struct DrawnEntry {
    int scene;
    int width, height;
};

class CurtainDrawn : public CurtainTest, public ::testing::WithParamInterface<DrawnEntry> {};

TEST_P(CurtainDrawn, TheSwitchFrameDrawsTheCurtainAloneAndThePicturesArriveBeforeItLifts) {
    const DrawnEntry& e = GetParam();
    open("MainMenu", {.width = e.width, .height = e.height});
    auto renderer = Renderer::offscreen(e.width, e.height, engine->drawSources());
    ASSERT_NE(renderer, nullptr);
    auto frame = [&] {
        frames(1);
        renderer->draw();
    };
    // The menu shown a while: Play's scene, and with it the curtain, is read ahead.
    for (int i = 0; i < 600 && renderer->sceneMadeAhead() != 1; ++i) {
        frame();
        SDL_Delay(2);
    }
    ASSERT_EQ(renderer->sceneMadeAhead(), 1);
    EXPECT_TRUE(engine->pictures().loaded("pictures/curtain_sun.svg")) << "the curtain was not read ahead";

    engine->scenes().loadScene(e.scene);  // as a tile's click does: the switch ends this frame
    frame();
    ASSERT_TRUE(curtainUp());
    Pixels shown = renderer->readPixels();
    EXPECT_EQ(shown.at(2, 2), 0xfff1c9ffu) << "a corner shows the curtain, nothing of the scene";
    const std::vector<std::string> pictures = scenePictures();
    int decoded = 0;
    for (const std::string& name : pictures) decoded += engine->pictures().loaded(name);
    EXPECT_LT(decoded, int(pictures.size())) << "the switch frame waited for the scene's pictures";

    for (int i = 0; i < 600 && curtainUp(); ++i) {
        frame();
        SDL_Delay(1);
    }
    ASSERT_FALSE(curtainUp());
    for (const std::string& name : pictures) EXPECT_TRUE(engine->pictures().loaded(name)) << name;
    renderer->draw();
    EXPECT_NE(renderer->readPixels().at(2, 2), 0xfff1c9ffu) << "the scene shows once the curtain is down";
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

INSTANTIATE_TEST_SUITE_P(Switches, CurtainDrawn,
                         ::testing::Values(DrawnEntry{2, 640, 360}, DrawnEntry{3, 640, 360}, DrawnEntry{5, 800, 600}),
                         [](const auto& info) { return "Level_" + std::to_string(info.param.scene); });

// ---- interstitials in real play -------------------------------------------------------------------

class CurtainAds : public CurtainTest {
protected:
    ads::AdSdk& sdk() { return engine->ads(); }
    int interstitialsShown() { return sdk().journal().shows[size_t(ads::AdFormat::Interstitial)]; }
    SettingController& settings() {
        for (const auto& o : engine->tree().allObjects())
            if (auto* c = o->getComponent<SettingController>()) return *c;
        throw std::runtime_error("no settings controller");
    }
    Vec2 closeButton() {
        ads::AdLayout l = ads::AdLayout::of(engine->windowWidth(), engine->windowHeight());
        return {l.close.x + l.close.w / 2, l.close.y + l.close.h / 2};
    }
};

TEST_F(CurtainAds, EveryOtherSceneEntryShowsAnInterstitialThatPausesTheGameAndParksItsLoops) {
    open("MainMenu", {.adSettings = "first-ad=0,ad-gap=0,init=0.1,latency=0.1,close=0"});
    engine->runSeconds(1);  // the ad service starts and loads its first interstitial
    ASSERT_TRUE(MobAdsNetwork::instance->initialized);
    const char* tiles[] = {"Level2", "Level3", "Level4", "Level5", "Level1"};
    for (int entry = 1; entry <= 5; ++entry) {
        SCOPED_TRACE(entry);
        finger().tap(std::string("Canvas/Levels/") + tiles[entry - 1]);
        AudioManager::instance->PlayLoop("Fire");
        const int musicStarts = sound("Music").starts();
        frames(10);  // the curtain asks at 0.1 s
        EXPECT_EQ(engine->prefs().getInt(PrefKeys::addCount), entry);
        const bool shown = entry % 2 == 1;
        EXPECT_EQ(logged("ADD On"), (entry + 1) / 2);
        EXPECT_EQ(interstitialsShown(), (entry + 1) / 2);
        EXPECT_EQ(sdk().overlay().card, shown);
        if (shown) {
            // The game stands still under the card: its clock, the curtain's animation.
            const double time = engine->time().time;
            const float at = sunAnimator().stateTime();
            frames(30);
            EXPECT_EQ(engine->time().time, time);
            EXPECT_EQ(sunAnimator().stateTime(), at);
            EXPECT_TRUE(curtainUp());
            // Its loops parked: the effects stopped, the music in the parked list.
            EXPECT_FALSE(sound("Fire").isPlaying());
            ASSERT_FALSE(settings().activeLoopSound.empty());
            EXPECT_EQ(&settings().activeLoopSound.back().require("parked"), &sound("Music"));
            finger().tap(closeButton());
            frames(1);
            EXPECT_FALSE(sdk().overlay().card);
            EXPECT_EQ(sound("Music").starts(), musicStarts + 1) << "the parked music was not started again";
            EXPECT_GT(engine->time().time, time) << "the game goes on when the card closes";
        } else {
            EXPECT_EQ(sound("Music").starts(), musicStarts);
        }
        liftCurtain();
        finger().tap("Canvas/Home");
        ASSERT_EQ(engine->scenes().activeSceneName(), "MainMenu");
        frames(60);  // the next interstitial loads
    }
    EXPECT_EQ(sdk().journal().declined, 0);
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(CurtainAds, TheFamilyPolicyDeclinesAnEntryInTheFirstMinuteAndTheCountGoesOn) {
    open("MainMenu", {.adSettings = "init=0.1,latency=0.1"});
    engine->runSeconds(1);
    finger().tap("Canvas/Levels/Level3");
    frames(10);
    EXPECT_EQ(logged("ADD On"), 1);
    EXPECT_EQ(engine->prefs().getInt(PrefKeys::addCount), 1);
    EXPECT_EQ(sdk().journal().declined, 1);
    EXPECT_FALSE(sdk().overlay().card);
    int declinedLines = 0;
    for (const std::string& line : infos())
        declinedLines += line.starts_with("Ad SDK declined to show the interstitial ") &&
                         line.find("no full-screen ad in the first 60 s after launch") != std::string::npos;
    EXPECT_EQ(declinedLines, 1);
    const int lifted = framesUntilLifted() + 10;
    EXPECT_GE(lifted, 64);  // nothing paused it
    EXPECT_LE(lifted, 65);
}

}  // namespace
}  // namespace pr::test
