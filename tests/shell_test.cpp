// The app shell on fixture scenes: the settings panel and its switches, the
// consent question, the scenes' animation events, the menu tweens, the
// Level_5 loops and the grown-up gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/animation/Animator.h"
#include "platform/ads/AdJournal.h"
#include "platform/ads/AdSdk.h"
#include "platform/animation/Ease.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/PrefStore.h"
#include "platform/rate/RatePopup.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Text.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/AniamtionsHandler.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/GrownUpGate.h"
#include "shell/SettingController.h"
#include "support/ProgramTypes.h"
#include "support/EngineFixture.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

/// Frames of 1/60 s in that long, as Engine::runSeconds counts them.
int framesIn(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

// Compares whole lines; a line that merely contains the text does not count.
bool contains(const std::vector<std::string>& lines, const std::string& l) {
    return std::find(lines.begin(), lines.end(), l) != lines.end();
}
int count(const std::vector<std::string>& lines, const std::string& l) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), l));
}

// Builds small scenes out of JSON pieces and gives the tests short ways to reach what is in them.
// The pieces refer to each other by full paths such as "Canvas/Settings/Panel", so they work only
// when placed directly under the canvas that withCanvas makes.
class ShellTest : public EngineTest {
protected:
    /// The sound registry: the music (looping) and what the shell plays; "Fire" is a looping entry.
    json registry(std::vector<std::string> skip = {}) {
        json sounds = json::array();
        for (const char* n : {"Music", "Click", "LevelBtn", "CartMove", "CartDoor", "Fire", "Guitar", "Piano", "Sittar",
                              "Tabla", "Trable", "Trumpet"}) {
            // A test can leave out sounds by name to see what the shell does when one is not
            // registered.
            if (std::find(skip.begin(), skip.end(), n) != skip.end()) continue;
            std::string name = n;
            // "Trable" and the other instruments are entered as not looping although the shell
            // plays them as loops. The test of parked loops depends on that difference between the
            // entry and its source.
            bool loops = name == "Music" || name == "Fire";
            sounds.push_back({{"name", name}, {"clip", sound(name, 2)}, {"loop", loops}, {"playOnAwake", name == "Music"}});
        }
        return obj("Registry", {{"components", {{{"type", "AudioManager"}, {"sounds", sounds}}}}});
    }
    static json ads() {
        return obj("Ads", {{"components", {{{"type", "MobAdsNetwork"}, {"PackageName", "com.playroom.kids"},
                                             {"InterstitialIds", {"unit-a", "unit-b", "unit-c"}}}}}});
    }
    /// A settings controller with its panel, switches and (optionally) its privacy panel.
    static json settings(bool withPrivacy = true) {
        // The panel starts closed, and its three switches have an Image without a sprite. A
        // picture seen on them in a test was therefore set by the controller.
        json fields = {{"type", "SettingController"},
                       {"settingPanel", "Canvas/Settings/Panel"},
                       {"musicBtn", "Canvas/Settings/Panel/Music"},
                       {"soundBtn", "Canvas/Settings/Panel/Sound"},
                       {"vibrateBtn", "Canvas/Settings/Panel/Vibrate"},
                       {"on", "pictures/on.svg"},
                       {"off", "pictures/off.svg"}};
        json kids = json::array({obj("Panel", {{"active", false},
                                               {"children",
                                                {obj("Music", {{"components", {{{"type", "Image"}}}}}),
                                                 obj("Sound", {{"components", {{{"type", "Image"}}}}}),
                                                 obj("Vibrate", {{"components", {{{"type", "Image"}}}}})}}})});
        // Without the privacy panel the field is left out as well, so the controller starts with
        // no reference to one. The gate tests use this form.
        if (withPrivacy) {
            fields["privecyPanel"] = "Canvas/Settings/Privacy";
            kids.push_back(obj("Privacy", {{"active", false}}));
        }
        return obj("Settings", {{"components", {fields}}, {"children", kids}});
    }
    static json consent() {
        // Both panels start inactive, so a visible question or text has been opened by the
        // component and was not simply left open by the scene.
        return obj("Consent", {{"components", {{{"type", "ConcentAndPolicy"},
                                                {"consentPanel", "Canvas/Consent/Question"},
                                                {"privacyPanel", "Canvas/Consent/Text"}}}},
                               {"children", {obj("Question", {{"active", false}}), obj("Text", {{"active", false}})}}});
    }
    static json withCanvas(json children) {
        return obj("Canvas", {{"components", {{{"type", "Canvas"}}}}, {"children", std::move(children)}});
    }
    /// The menu (registry, ad service, `menu`) and a play scene with `play`.
    void startMenuAndPlay(json menu, json play) {
        // The menu gets build index 0 and the play scene index 1, the numbers the tests load by.
        // Only the menu carries the sound registry and the ad service.
        start({scene("Menu", {registry(), ads(), withCanvas(std::move(menu))}),
               scene("Level_1", {withCanvas(std::move(play))})});
    }
    /// A later run of the game on the same device: a new engine on the same preferences.
    void restart(const std::vector<json>& scenes) {
        // The old engine has to be gone before the new one starts. Clearing the captured log makes
        // the counts of info and error lines begin at zero for the second run, while the
        // preferences folder stays, which is the point of a later run.
        engine.reset();
        Log::clearCaptured();
        start(scenes);
    }
    PrefStore& store() { return engine->prefs(); }
    AudioSource& src(const std::string& name) {
        // Returns a reference and so cannot signal a missing sound by null; it throws, and the
        // test fails with the name in the message.
        for (Sound& s : AudioManager::instance->sounds)
            if (s.name == name) return *s.source;
        throw std::runtime_error("no sound " + name);
    }
    SettingController& controller() { return *find("Canvas/Settings").getComponent<SettingController>(); }
    template <class C>
    void call(const std::string& path, const char* method, int arg = 0) {
        // As a button calls it: through the dispatcher, so a missing reference is one error line.
        C& c = *find(path).getComponent<C>();
        // The method is looked up by its name in the class's table, as a scene file would name it,
        // so a misspelling fails here. The ASSERT returns from this helper only; the calling test
        // carries on.
        const MethodInfo* m = c.classInfo().method(method);
        ASSERT_NE(m, nullptr) << method;
        guardedAt(c.className(), method, c.gameObject(), [&] { m->call(c, arg); });
    }
    std::string sprite(const std::string& path) { return find(path).getComponent<Image>()->sprite; }
    /// A field as the dump shows it (private state included).
    static json field(const Component& c, const std::string& name) {
        // Reads through the class's field table and so reaches private members without making the
        // test a friend. An unknown name throws, so a renamed field cannot pass unnoticed.
        const auto* f = c.classInfo().field(name);
        if (!f) throw std::runtime_error("no field " + name);
        return f->write(c);
    }
};

// ---- settings controller starts ------------------------------------------------------------

TEST_F(ShellTest, AFreshInstallsFirstSettingsStartShowsThePrivacyTextAndStoresNoConsent) {
    // On a device with nothing stored the first start does three things: it shows the privacy
    // text, stores that it was shown, and stores StartPolicy as 100, by which later starts know
    // they are not the first. No answer about consent may be stored, and hasKey checks that, as a
    // stored 0 would mean a decline.
    startMenuAndPlay({settings()}, {settings()});
    frames(1);
    EXPECT_TRUE(find("Canvas/Settings/Privacy").activeSelf());
    EXPECT_EQ(store().getInt("Privacy"), 1);
    EXPECT_EQ(store().getInt("StartPolicy"), 100);
    EXPECT_FALSE(store().hasKey("ConsentSet"));
    EXPECT_TRUE(engine->device().keepScreenAwake());
    EXPECT_FALSE(engine->device().multiTouch());
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Music"), "pictures/on.svg");  // the music plays from the start
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Sound"), "pictures/on.svg");
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Vibrate"), "pictures/on.svg");
}

// The second start starts the ads, unanswered and so non-personalised, and
// stores no answer: the question stays the consent panel's.
TEST_F(ShellTest, TheSecondSettingsStartStartsTheAdsOncePerProcessStoresNoAnswerAndClosesThePrivacyText) {
    // The ads are still off after the first start, and the start in the second scene switches them
    // on. Two frames carry out the requested scene change and the new scene's start; the five
    // seconds give the ad service time to come up.
    startMenuAndPlay({settings()}, {settings()});
    frames(1);
    EXPECT_FALSE(engine->ads().initialized());
    engine->scenes().loadScene(1);
    frames(2);
    EXPECT_FALSE(store().hasKey("ConsentSet"));
    engine->runSeconds(5);
    EXPECT_TRUE(engine->ads().initialized());
    EXPECT_EQ(engine->ads().journal().mediationConsent, std::optional<bool>(false));
    EXPECT_FALSE(find("Canvas/Settings/Privacy").activeSelf());
    EXPECT_FALSE(field(controller(), "isFisrtTime").get<bool>());
    // Declined later in the same run: further starts leave the answer alone.
    store().setInt("ConsentSet", 0);
    // Going back to the menu causes one more settings start. It has to leave the 0 just stored
    // alone, although the ads were started before there was an answer.
    engine->scenes().loadScene(0);
    frames(2);
    EXPECT_EQ(store().getInt("ConsentSet"), 0);
}


// The decline is given before the first frame has been played, so it also checks that the panel
// does not open its question over an answer that is already stored. The second run then goes the
// way of a later start and must keep the 0.
TEST_F(ShellTest, AStoredDeclineFromAnEarlierRunStaysADeclineAtTheFirstStartOfTheNextRun) {
    std::vector<json> scenes = {scene("Menu", {registry(), ads(), withCanvas({settings(), consent()})})};
    start(scenes);
    call<ConcentAndPolicy>("Canvas/Consent", "Decline");
    frames(1);
    EXPECT_EQ(store().getInt("ConsentSet"), 0);
    EXPECT_FALSE(find("Canvas/Consent/Question").activeSelf());
    restart(scenes);  // StartPolicy exists now: this start runs OnDisablePolicy
    frames(1);
    EXPECT_EQ(store().getInt("ConsentSet"), 0);
    EXPECT_FALSE(find("Canvas/Consent/Question").activeSelf());  // answered: not asked again
    EXPECT_FALSE(find("Canvas/Settings/Privacy").activeSelf());  // shown once per device
    EXPECT_EQ(store().getInt("Privacy"), 1);
}

// ---- consent question ------------------------------------------------------------------------

TEST_F(ShellTest, AFreshInstallAsksAndAnAnswerIsStoredAndHidesTheQuestion) {
    // The question depends on the stored key alone, and answering both stores the value and closes
    // the panel. The privacy text is a separate panel: opening and closing it must not bring the
    // question back.
    std::vector<json> scenes = {scene("Menu", {registry(), ads(), withCanvas({consent()})})};
    start(scenes);
    frames(1);
    EXPECT_TRUE(find("Canvas/Consent/Question").activeSelf());
    EXPECT_FALSE(store().hasKey("ConsentSet"));
    call<ConcentAndPolicy>("Canvas/Consent", "Accept");
    EXPECT_EQ(store().getInt("ConsentSet"), 1);
    EXPECT_FALSE(find("Canvas/Consent/Question").activeSelf());
    call<ConcentAndPolicy>("Canvas/Consent", "ShowPrivacy");
    EXPECT_TRUE(find("Canvas/Consent/Text").activeSelf());
    EXPECT_FALSE(find("Canvas/Consent/Question").activeSelf());  // the text changes nothing else
    call<ConcentAndPolicy>("Canvas/Consent", "PrivacyOkay");
    EXPECT_FALSE(find("Canvas/Consent/Text").activeSelf());
}

// A preferences file as found at start and what must follow from it: whether the question is
// asked, and whether the file is reported as damaged.
struct StoredConsent {
    const char* label;
    const char* file;     // prefs.json as an earlier run (or a fault) left it
    bool asked;           // the question shows: the key does not exist
    bool damagedLine;     // the damaged-file rule reports the file
};
void PrintTo(const StoredConsent& c, std::ostream* os) { *os << c.label; }

class StoredConsentTest : public ShellTest, public ::testing::WithParamInterface<StoredConsent> {};

TEST_P(StoredConsentTest, OnlyAMissingKeyAsksAgain) {
    const StoredConsent& c = GetParam();
    // The file has to be in place before start() brings up the engine that reads it.
    prefs.write("prefs.json", c.file);
    start({scene("Menu", {registry(), ads(), withCanvas({consent()})})});
    frames(1);
    EXPECT_EQ(find("Canvas/Consent/Question").activeSelf(), c.asked);
    std::vector<std::string> lines = errors();
    // Searches for part of a line, since the full message also holds text that varies with the
    // test's folder.
    bool reported = std::any_of(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("prefs.json is damaged") != std::string::npos; });
    EXPECT_EQ(reported, c.damagedLine);
    EXPECT_EQ(store().getInt("addCount"), 3);  // the good keys of a damaged file are kept
}

// Any whole number that fits 32 bits counts as an answer, even 7 or -1, so the question is not
// asked again. The other values are dropped as damage and the question returns. Cutting them to
// fit would invent an answer: 0.5 would become 0, a decline, and 4294967297, which is 2^32 + 1,
// would become 1, an agreement.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredConsentTest,
    ::testing::Values(StoredConsent{"Declined", R"({"ConsentSet": 0, "addCount": 3})", false, false},
                      StoredConsent{"Agreed", R"({"ConsentSet": 1, "addCount": 3})", false, false},
                      StoredConsent{"OutOfRangeButInt32", R"({"ConsentSet": 7, "addCount": 3})", false, false},
                      StoredConsent{"Negative", R"({"ConsentSet": -1, "addCount": 3})", false, false},
                      StoredConsent{"AString", R"({"ConsentSet": "yes", "addCount": 3})", true, true},
                      StoredConsent{"AFraction", R"({"ConsentSet": 0.5, "addCount": 3})", true, true},
                      StoredConsent{"BeyondInt32", R"({"ConsentSet": 4294967297, "addCount": 3})", true, true},
                      StoredConsent{"Null", R"({"ConsentSet": null, "addCount": 3})", true, true}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- starting the ad service -------------------------------------------------------------------

int interstitialRequests(Engine& engine) {
    int n = 0;
    // Adds the comparison itself, which is 1 for an interstitial and 0 for the other formats.
    for (const auto& r : engine.ads().journal().requests) n += r.format == ads::AdFormat::Interstitial;
    return n;
}

// Counts on the first interstitial request as the sign of a start: if the service were started
// again by a repeated tap, or by the settings and consent panels of the second scene, the journal
// would hold more than one.
TEST_F(ShellTest, EveryPanelThatStartsTheAdServiceStartsItOnce) {
    startMenuAndPlay({settings(), consent()}, {settings(), consent()});
    frames(1);
    EXPECT_FALSE(engine->ads().initialized());  // not before the answer
    for (int i = 0; i < 5; ++i) call<ConcentAndPolicy>("Canvas/Consent", "Accept");  // a flurry of taps
    frames(1);
    engine->scenes().loadScene(1);  // a settings start and a consent start, each asking again
    frames(1);
    engine->runSeconds(5);
    engine->scenes().loadScene(0);
    engine->runSeconds(5);
    EXPECT_TRUE(engine->ads().initialized());
    EXPECT_TRUE(MobAdsNetwork::instance->initialized);
    EXPECT_EQ(engine->ads().journal().mediationConsent, std::optional<bool>(true));
    EXPECT_EQ(interstitialRequests(*engine), 1);
    // The streamed text is evaluated only when the check fails, so errors()[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(ShellTest, ADeclineStartsTheAdsNonPersonalised) {
    startMenuAndPlay({consent()}, json::array());
    frames(1);
    call<ConcentAndPolicy>("Canvas/Consent", "Decline");
    engine->runSeconds(5);
    EXPECT_EQ(engine->ads().journal().mediationConsent, std::optional<bool>(false));
    // Fatal on purpose: without a request the loop below would check nothing and still pass. Each
    // request must carry the pair "npa" and "1", which asks for ads that are not personalised.
    ASSERT_GE(interstitialRequests(*engine), 1);
    for (const auto& r : engine->ads().journal().requests)
        EXPECT_NE(std::find(r.extras.begin(), r.extras.end(), std::make_pair(std::string("npa"), std::string("1"))),
                  r.extras.end());
}

// ---- switches, close, exit, rate, home --------------------------------------------------------

TEST_F(ShellTest, SwitchValuesOtherThanOneTwoThreeDoNothing) {
    startMenuAndPlay({settings()}, json::array());
    frames(1);
    // The values cover both ends of int and the direct neighbours of 1 to 3. The state is not
    // reset between them, so a change made by one value would also show in the rounds after it.
    for (int ind : {INT_MIN, -1, 0, 4, 5, 100, INT_MAX}) {
        call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", ind);
        frames(1);
        EXPECT_TRUE(src("Music").isPlaying()) << ind;
        EXPECT_EQ(engine->audio().listenerVolume(), 1.0f) << ind;
        EXPECT_FALSE(AudioManager::instance->isSoundMute) << ind;
        EXPECT_TRUE(AudioManager::instance->canVibrate) << ind;
        EXPECT_EQ(engine->device().vibrations(), 0) << ind;
        for (const char* s : {"Music", "Sound", "Vibrate"})
            EXPECT_EQ(sprite(std::string("Canvas/Settings/Panel/") + s), "pictures/on.svg") << ind;
    }
}

TEST_F(ShellTest, TheSwitchesFollowTheRealStateAndSilenceOnlyWhatTheyName) {
    startMenuAndPlay({settings()}, json::array());
    frames(1);
    // The music stopped by other means: the switch starts it and shows on.
    AudioManager::instance->BgController(false);
    call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 1);
    EXPECT_TRUE(src("Music").isPlaying());
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Music"), "pictures/on.svg");
    call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 1);
    EXPECT_FALSE(src("Music").isPlaying());
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Music"), "pictures/off.svg");
    // Started again so that the next part can show the effects switch leaving running music alone.
    AudioManager::instance->BgController(true);
    // Effects off: the listener goes silent, the music does not.
    call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 2);
    EXPECT_EQ(engine->audio().listenerVolume(), 0.0f);
    EXPECT_TRUE(AudioManager::instance->isSoundMute);
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Sound"), "pictures/off.svg");
    // Muting sets the volume of the listener to 0, which would silence everything. The music is
    // exempt because its source ignores that volume.
    EXPECT_TRUE(src("Music").ignoreListenerVolume());
    call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 2);
    EXPECT_EQ(engine->audio().listenerVolume(), 1.0f);
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Sound"), "pictures/on.svg");
    // Vibration: off quietly, on with one buzz as feedback.
    call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 3);
    EXPECT_FALSE(AudioManager::instance->canVibrate);
    EXPECT_EQ(engine->device().vibrations(), 0);
    call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 3);
    EXPECT_TRUE(AudioManager::instance->canVibrate);
    EXPECT_EQ(engine->device().vibrations(), 1);
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Vibrate"), "pictures/on.svg");
}

TEST_F(ShellTest, RateOpensTheStorePageAndExitQuitsAndHomeGoesToTheSecondPlayScene) {
    // Four scenes are needed because Home goes to build index 2, which here is Level_2.
    start({scene("Menu", {registry(), ads(), withCanvas({settings()})}), scene("Level_1", json::array()),
           scene("Level_2", json::array()), scene("Level_3", json::array())});
    frames(1);
    call<SettingController>("Canvas/Settings", "RateBtnClicked");
    ASSERT_EQ(engine->device().openedUrls().size(), 1u);
    EXPECT_EQ(engine->device().openedUrls()[0], "https://play.google.com/store/apps/details?id=com.playroom.kids");
    call<SettingController>("Canvas/Settings", "ExitYesBtn");
    EXPECT_TRUE(engine->device().quitRequested());
    EXPECT_TRUE(src("Click").isPlaying());
    // Sets the state an open settings panel leaves behind, with time stopped and sound paused.
    // Home must undo both, or the next scene would start frozen and silent.
    engine->time().timeScale = 0;
    engine->audio().setListenerPause(true);
    call<SettingController>("Canvas/Settings", "Home");
    frames(1);
    EXPECT_EQ(engine->scenes().activeBuildIndex(), 2);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_FALSE(engine->audio().listenerPaused());
}

// ---- the frozen game ---------------------------------------------------------------------------

TEST_F(ShellTest, TheOpenPanelFreezesTheGameWhileAPictureIsHeldAndClosingResumesIt) {
    // Placed 400 units left of the centre, which at 1920 x 1080 is pixel (560, 540), where the
    // finger goes down. A lifted picture is moved under "front", so its path changes to
    // "Canvas/front/Pic", and that is how the test knows it is held.
    json pic = obj("Pic", {{"layer", "item"},
                           {"rect", {{"anchoredPosition", {-400, 0}}, {"sizeDelta", {200, 200}}}},
                           {"components", {{{"type", "Image"}}, {{"type", "DragImageObjects"}}}}});
    json front = obj("front", {{"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}});
    start({scene("Menu", {registry(), ads(), withCanvas({obj("Shelf", {{"children", {pic}}}), settings(), front})})});
    frames(1);
    AudioManager::instance->PlayLoop("Fire");
    finger().down({960 - 400, 540});
    ASSERT_EQ(find("Canvas/front/Pic").name(), "Pic");  // lifted: held by the finger
    find("Canvas/Settings").getComponent<SettingController>()->SettingBtnClicked();
    // The panel opens 0.2 s after the click, so a quarter of a second is just enough.
    engine->runSeconds(0.25);
    EXPECT_TRUE(find("Canvas/Settings/Panel").activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0);
    EXPECT_TRUE(engine->audio().listenerPaused());
    // A held sound is paused, not stopped. It keeps its place and goes on when the panel closes,
    // while the music is not held at all.
    EXPECT_TRUE(src("Fire").isHeld());
    EXPECT_TRUE(src("Music").isPlaying());
    EXPECT_FALSE(src("Music").isHeld());
    EXPECT_TRUE(field(controller(), "isActivePanel").get<bool>());
    // The finger goes on moving the held picture; the frozen game does not step.
    double frozenAt = engine->time().time;
    finger().move({960 - 300, 540});
    finger().up({960 - 300, 540});
    frames(8);
    EXPECT_EQ(engine->time().time, frozenAt);
    call<SettingController>("Canvas/Settings", "ClosePanels");
    frames(2);
    EXPECT_FALSE(find("Canvas/Settings/Panel").activeSelf());
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_GT(engine->time().time, frozenAt);
    EXPECT_FALSE(engine->audio().listenerPaused());
    EXPECT_FALSE(src("Fire").isHeld());
    EXPECT_TRUE(src("Fire").isPlaying());
    EXPECT_FALSE(field(controller(), "isActivePanel").get<bool>());
}

TEST_F(ShellTest, TheSettingsButtonTappedManyTimesInAFrameOpensThePanelOnceAndItStaysClosed) {
    startMenuAndPlay({settings()}, json::array());
    frames(1);
    // Six clicks fall in one frame and a seventh three frames later. By the first check 3 + 6 = 9
    // frames have passed since the first click, 0.15 s, so the panel is still closed; 0.2 s later
    // it is open.
    for (int i = 0; i < 6; ++i) controller().SettingBtnClicked();
    frames(3);
    controller().SettingBtnClicked();  // and again a few frames later
    engine->runSeconds(0.1);
    EXPECT_FALSE(find("Canvas/Settings/Panel").activeSelf());  // 0.2 s have not passed
    engine->runSeconds(0.2);
    EXPECT_TRUE(find("Canvas/Settings/Panel").activeSelf());
    call<SettingController>("Canvas/Settings", "ExitNoBtn");
    // Waits far longer than the opening delay. If each of the seven clicks had left its own
    // opening waiting, one of them would bring the panel back after it was closed.
    engine->runSeconds(1);
    EXPECT_FALSE(find("Canvas/Settings/Panel").activeSelf());
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_TRUE(src("Click").isPlaying());
}

// Each click has to read the state the one before it left, within the same frame. Working from a
// value taken at the start of the frame would leave the effects muted.
TEST_F(ShellTest, ASwitchTappedTwiceInOneFrameEndsWhereItStarted) {
    startMenuAndPlay({settings()}, json::array());
    frames(1);
    for (int i = 0; i < 2; ++i) call<SettingController>("Canvas/Settings", "SoundMusicBtnClicked", 2);
    frames(1);
    EXPECT_FALSE(AudioManager::instance->isSoundMute);
    EXPECT_EQ(engine->audio().listenerVolume(), 1.0f);
    EXPECT_EQ(sprite("Canvas/Settings/Panel/Sound"), "pictures/on.svg");
}

// ---- parked loops ------------------------------------------------------------------------------

TEST_F(ShellTest, LoopsParkedTwiceAreEachStartedTwice) {
    startMenuAndPlay({settings()}, json::array());
    frames(1);
    AudioManager::instance->PlayLoop("Fire");     // a looping entry
    AudioManager::instance->PlayLoop("Trable");   // made looping, but its entry does not loop
    frames(1);
    // Starts are compared with these readings, because the music and both loops have been started
    // before.
    int fire = src("Fire").starts(), music = src("Music").starts(), trable = src("Trable").starts();
    controller().ActiveLoopSound();
    controller().ActiveLoopSound();
    EXPECT_FALSE(src("Fire").isPlaying());
    EXPECT_FALSE(src("Trable").isPlaying());
    EXPECT_TRUE(src("Music").isPlaying());
    // Each call to ActiveLoopSound adds whatever then counts as a looping entry, without looking
    // for duplicates, so two calls leave four entries. "Trable" is stopped like "Fire" but is not
    // listed, because its registry entry does not loop, and so nothing starts it again. The music
    // is listed and keeps playing.
    EXPECT_EQ(controller().activeLoopSound.size(), 4u);  // the music and Fire, twice each
    controller().ResumeLoopSound();
    frames(1);
    // Resuming goes through the list entry by entry, so a sound listed twice is started twice.
    EXPECT_EQ(src("Fire").starts(), fire + 2);
    EXPECT_EQ(src("Music").starts(), music + 2);
    EXPECT_EQ(src("Trable").starts(), trable);
    EXPECT_TRUE(src("Fire").isPlaying());
    EXPECT_FALSE(src("Trable").isPlaying());
}


// ---- the scenes' animation events ---------------------------------------------------------------

json animator(std::vector<std::string> states) {
    // The states get a length of 1 and loop, so an animator stays in the state it was given until
    // a handler changes it.
    json list = json::array();
    for (const auto& s : states) list.push_back({{"name", s}, {"length", 1}, {"loop", true}});
    return {{"type", "Animator"}, {"states", list}};
}

/// The cart: its animator and idle handler; children 0 body, 1 seat (a box
/// collider holding passengers), 2-4 wheels, 5 the door with its animator,
/// button and handler.
json cart(int passengers) {
    // The passengers are the seat's children, and their number decides whether the cart leaves.
    // The order of the cart's children is part of the setup: the door has to stay at index 5 and
    // the seat at index 1.
    json seatKids = json::array();
    for (int i = 0; i < passengers; ++i) seatKids.push_back(obj("Rider" + std::to_string(i)));
    json door = obj("Door", {{"components",
                              {animator({"buggydoorClose", "buggydoorOpen"}),
                               {{"type", "Image"}},
                               {{"type", "Button"}},
                               {{"type", "AniamtionsHandler"}}}}});
    // The collider starts switched off, so finding it on after the door has opened shows that the
    // handler did it.
    json seat = obj("Seat", {{"components", {{{"type", "BoxCollider2D"}, {"size", {100, 100}}, {"isTrigger", true},
                                              {"enabled", false}}}},
                             {"children", seatKids}});
    return obj("Cart", {{"components", {animator({"idel", "buggyforwrd"}), {{"type", "AniamtionsHandler"}}}},
                        {"children", {obj("Body"), seat, obj("W1"), obj("W2"), obj("W3"), door}}});
}

// A starting position of the door, the number of riders, and what must hold after one more tap on
// the door.
struct DoorCase {
    const char* label;
    bool startOpen;
    int passengers;
    const char* doorState;
    bool seatEnabled, doorTappable, rides;
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.label; }

class BuggyDoorTest : public ShellTest, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(BuggyDoorTest, TheDoorOpensClosesAndSendsTheCartOffOnlyWithSomeoneAboard) {
    const DoorCase& c = GetParam();
    start({scene("Level_5", {registry(), ads(), withCanvas({cart(c.passengers)})})});
    frames(1);
    // The same method opens and closes the door, so calling it once beforehand gives the open
    // start.
    if (c.startOpen) call<AniamtionsHandler>("Canvas/Cart/Door", "Buggy_Door");
    frames(1);
    // Read after the optional opening, so the check for one more start measures only the tap under
    // test.
    int doorSounds = src("CartDoor").starts();
    call<AniamtionsHandler>("Canvas/Cart/Door", "Buggy_Door");
    frames(1);
    EXPECT_EQ(find("Canvas/Cart/Door").getComponent<Animator>()->currentState(), c.doorState);
    EXPECT_EQ(find("Canvas/Cart/Seat").getComponent<BoxCollider2D>()->isEnabled(), c.seatEnabled);
    // While the cart drives, the door's button is off and cannot be tapped open. In the cases
    // without a ride it stays usable.
    EXPECT_EQ(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled(), c.doorTappable);
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), c.rides ? "buggyforwrd" : "idel");
    EXPECT_EQ(src("CartMove").isPlaying(), c.rides);
    EXPECT_EQ(src("CartMove").loop(), c.rides);
    EXPECT_EQ(src("CartDoor").starts(), doorSounds + 1);
    EXPECT_TRUE(errors().empty()) << errors()[0];
    if (!c.rides) return;
    // The ride's end: idle again, the door takes taps, the loop stops.
    call<AniamtionsHandler>("Canvas/Cart", "z_idel");
    frames(1);
    EXPECT_EQ(find("Canvas/Cart").getComponent<Animator>()->currentState(), "idel");
    EXPECT_TRUE(find("Canvas/Cart/Door").getComponent<Button>()->isEnabled());
    EXPECT_FALSE(src("CartMove").isPlaying());
}

// Only closing an open door with somebody aboard starts the ride. Opening does not, closing an
// empty cart does not, and a second rider changes nothing compared with one.
INSTANTIATE_TEST_SUITE_P(Cases, BuggyDoorTest,
                         ::testing::Values(DoorCase{"ClosedDoorOpens", false, 0, "buggydoorOpen", true, true, false},
                                           DoorCase{"OpenEmptyCloses", true, 0, "buggydoorClose", false, true, false},
                                           DoorCase{"OpenWithARiderDrivesOff", true, 1, "buggydoorClose", false, false,
                                                    true},
                                           DoorCase{"OpenWithTwoRidersDrivesOff", true, 2, "buggydoorClose", false,
                                                    false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

class CabinTest : public ShellTest, public ::testing::WithParamInterface<bool> {};

// The handler toggles, so odd calls leave the cabin open and even ones closed. A trigger collider
// follows the door; a solid one must stay on throughout, or things would fall through a cabin that
// is closed.
TEST_P(CabinTest, TheCabinAnimationTogglesAndOnlyATriggerIsSwitched) {
    bool trigger = GetParam();
    json cabin = obj("Cabin", {{"components", {{{"type", "BoxCollider2D"}, {"size", {100, 100}}, {"isTrigger", trigger}}}}});
    json handler = obj("Handle", {{"components", {{{"type", "AniamtionsHandler"}, {"cabin", "Canvas/Room/Cabin"}}}}});
    start({scene("Level_5", {registry(), ads(),
                             withCanvas({obj("Room", {{"components", {animator({"cabinclose", "cabinopen"})}},
                                                      {"children", {cabin, handler}}})})})});
    frames(1);
    auto& anim = *find("Canvas/Room").getComponent<Animator>();
    auto& collider = *find("Canvas/Room/Cabin").getComponent<BoxCollider2D>();
    for (int i = 1; i <= 4; ++i) {
        call<AniamtionsHandler>("Canvas/Room/Handle", "Cabin_Anim");
        bool open = i % 2 == 1;
        EXPECT_EQ(anim.currentState(), open ? "cabinopen" : "cabinclose") << i;
        EXPECT_EQ(collider.isEnabled(), trigger ? open : true) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Collider, CabinTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

// The handler sits three levels below the canvas so that own object, parent and grandparent can be
// told apart. objparent is the parent, "Holder", while LoadingPanel switches off the grandparent,
// "Loading".
TEST_F(ShellTest, SmallHandlersActOnTheirOwnObjectAndItsGrandparent) {
    json anim = obj("Anim", {{"components", {animator({"idel"}), {{"type", "AniamtionsHandler"}}}}});
    start({scene("Menu", {registry(), ads(), withCanvas({obj("Loading", {{"children", {obj("Holder", {{"children", {anim}}})}}})})})});
    frames(1);
    auto& h = *find("Canvas/Loading/Holder/Anim").getComponent<AniamtionsHandler>();
    EXPECT_EQ(field(h, "objparent"), "Canvas/Loading/Holder");
    AudioManager::instance->PlayLoop("Fire");
    call<AniamtionsHandler>("Canvas/Loading/Holder/Anim", "z_killSounds");
    // Stops the loops but spares the music.
    EXPECT_FALSE(src("Fire").isPlaying());
    EXPECT_TRUE(src("Music").isPlaying());
    call<AniamtionsHandler>("Canvas/Loading/Holder/Anim", "z_Anim_Off");
    EXPECT_FALSE(find("Canvas/Loading/Holder/Anim").getComponent<Animator>()->isEnabled());
    call<AniamtionsHandler>("Canvas/Loading/Holder/Anim", "LoadingPanel");
    EXPECT_FALSE(find("Canvas/Loading").activeSelf());
    // Holder keeps its own active flag although it is no longer visible, which shows that the
    // object above it was the one switched off.
    EXPECT_TRUE(find("Canvas/Loading/Holder").activeSelf());
}

// ---- the interstitial counter -------------------------------------------------------------------

struct CountCase {
    const char* label;
    const char* file;  // prefs.json before the call
    bool shows;
    int32_t after;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.label; }

class InterstitialCountTest : public ShellTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(InterstitialCountTest, EveryOtherCallAsksForAnAdByTheStoredCountsParity) {
    const CountCase& c = GetParam();
    prefs.write("prefs.json", c.file);
    start({scene("Menu", {registry(), ads(), withCanvas({obj("A", {{"components", {{{"type", "AniamtionsHandler"}}}}})})})});
    frames(1);
    call<AniamtionsHandler>("Canvas/A", "InterstialAdd");
    // The line "ADD On" in the log is the sign that an ad was asked for.
    EXPECT_EQ(contains(infos(), "ADD On"), c.shows);
    EXPECT_EQ(store().getInt("addCount"), c.after);
}

// An even count asks, an odd one does not, and the count goes up by one either way. A missing key
// counts as 0. In C++ -3 % 2 is -1, so a test for remainder 1 would misjudge negative counts. The
// largest value is odd and must wrap to the smallest, which is even and asks.
INSTANTIATE_TEST_SUITE_P(
    Counts, InterstitialCountTest,
    ::testing::Values(CountCase{"Absent", "{}", true, 1}, CountCase{"Zero", R"({"addCount": 0})", true, 1},
                      CountCase{"One", R"({"addCount": 1})", false, 2}, CountCase{"Two", R"({"addCount": 2})", true, 3},
                      CountCase{"Negative", R"({"addCount": -3})", false, -2},
                      CountCase{"Largest", R"({"addCount": 2147483647})", false, INT32_MIN},
                      CountCase{"Smallest", R"({"addCount": -2147483648})", true, INT32_MIN + 1}),
    [](const auto& info) { return std::string(info.param.label); });

// Calls one and three ask, two and four do not, across a restart in between. The log is cleared by
// the restart, so a count of 1 afterwards is the third call's line alone, and it stays 1 after the
// fourth.
TEST_F(ShellTest, TheInterstitialCountGoesOnAcrossRuns) {
    std::vector<json> scenes = {
        scene("Menu", {registry(), ads(), withCanvas({obj("A", {{"components", {{{"type", "AniamtionsHandler"}}}}})})})};
    start(scenes);
    call<AniamtionsHandler>("Canvas/A", "InterstialAdd");
    call<AniamtionsHandler>("Canvas/A", "InterstialAdd");
    EXPECT_EQ(count(infos(), "ADD On"), 1);
    restart(scenes);
    call<AniamtionsHandler>("Canvas/A", "InterstialAdd");  // the third call of the installation
    EXPECT_EQ(count(infos(), "ADD On"), 1);
    EXPECT_EQ(store().getInt("addCount"), 3);
    call<AniamtionsHandler>("Canvas/A", "InterstialAdd");
    EXPECT_EQ(count(infos(), "ADD On"), 1);
    EXPECT_EQ(store().getInt("addCount"), 4);
}

// ---- Level_5 loops and the rate request ---------------------------------------------------------

const char* kInstruments[] = {"Guitar", "Piano", "Sittar", "Tabla", "Trable", "Trumpet"};

// The six loops are parts of one piece of music, so they have to run in step from a common start.
// All are silent at first, and a part is brought in by raising its volume.
TEST_F(ShellTest, Level5StartsTheSixInstrumentLoopsTogetherAtVolumeZero) {
    start({scene("Level_5", {registry(), ads(), obj("Rate", {{"components", {{{"type", "rateusShow"}}}}})})});
    frames(30);
    // After 30 frames one loop's position is taken as the measure, and the others must have
    // exactly the same. Checking that it is above 0 rules out six loops that merely all stand
    // still.
    int64_t position = src("Guitar").position();
    EXPECT_GT(position, 0);
    for (const char* n : kInstruments) {
        EXPECT_TRUE(src(n).isPlaying()) << n;
        EXPECT_TRUE(src(n).loop()) << n;
        EXPECT_EQ(src(n).volume(), 0.0f) << n;
        EXPECT_EQ(src(n).position(), position) << n;  // one common start
    }
    // Turned up later, it plays on from where it has got to.
    AudioManager::instance->VolumeOn("Piano");
    frames(1);
    EXPECT_GT(src("Piano").position(), position);
    // Still the first start: raising the volume must not restart the loop, or it would fall out of
    // step with the others.
    EXPECT_EQ(src("Piano").starts(), 1);
    EXPECT_TRUE(errors().empty());
}

// Uses the same component in a scene with another name, so the loops depend on the scene. The
// request is bracketed from both sides: none after 3.9 s, one after 4.1 s.
TEST_F(ShellTest, OtherScenesStartNoLoopsAndTheRateRequestComesFourSecondsIn) {
    start({scene("Level_4", {registry(), ads(), obj("Rate", {{"components", {{{"type", "rateusShow"}}}}})})});
    for (const char* n : kInstruments) EXPECT_FALSE(src(n).isPlaying()) << n;
    engine->runSeconds(3.9);
    EXPECT_EQ(engine->rate().state().events, 0);
    engine->runSeconds(0.2);
    EXPECT_EQ(engine->rate().state().events, 1);
}

// One gap in the registry is logged once as information and once as an error, and the loop over
// the instruments has to go on past it. Piano is left out of the final check because src() would
// throw for it.
TEST_F(ShellTest, AMissingInstrumentIsReportedAndTheOtherFiveStillStart) {
    start({scene("Level_5", {registry({"Piano"}), ads(), obj("Rate", {{"components", {{{"type", "rateusShow"}}}}})})});
    frames(1);
    EXPECT_TRUE(contains(infos(), "SoundPianoNot Found"));
    EXPECT_TRUE(contains(errors(), "Sound Piano not found"));
    for (const char* n : kInstruments)
        if (std::string(n) != "Piano") EXPECT_TRUE(src(n).isPlaying() && src(n).volume() == 0) << n;
}

// ---- menu tweens --------------------------------------------------------------------------------

struct TweenCase {
    const char* field;
    bool pulse;     // a scale pulse (else a turn)
    Ease ease;
    float period;   // seconds of one pass
};
void PrintTo(const TweenCase& c, std::ostream* os) { *os << c.field; }

class MenuTweenTest : public ShellTest, public ::testing::WithParamInterface<TweenCase> {};

// Only the tested field is set; the other four stay without a reference. Their objects exist in
// the scene all the same, so a tween that went to the wrong one would show at the end.
TEST_P(MenuTweenTest, EachFieldGetsItsOwnTweenAndNoOtherMoves) {
    const TweenCase& c = GetParam();
    json kids = json::array();
    json fields = {{"type", "TweeningAnimations"}};
    for (const char* n : {"Play", "Setting", "privacyPolicy", "rateUs", "cross"}) kids.push_back(obj(n));
    fields[c.field] = std::string("Canvas/") + c.field;
    kids.push_back(obj("Tweens", {{"components", {fields}}}));
    start({scene("Menu", {registry(), withCanvas(kids)})});
    RectTransform& t = find(std::string("Canvas/") + c.field).transform();
    // A pulse is read from the x scale, a turn from the angle about z. The second helper gives the
    // value expected at eased progress k: from 1 to 1.3 for a pulse, from 0 to 180 degrees for a
    // turn.
    auto value = [&] { return c.pulse ? t.localScale().x : t.localEulerAngles().z; };
    auto at = [&](float k) { return c.pulse ? 1 + 0.3f * k : 180 * k; };
    // First pass forwards, along its ease.
    engine->frame(0);
    for (float part : {0.25f, 0.5f, 0.75f}) {
        engine->frame(c.period * 0.25f);
        EXPECT_NEAR(value(), at(ease(c.ease, part)), 1e-3) << c.field << " " << part;
    }
    engine->frame(c.period * 0.25f);
    EXPECT_NEAR(value(), at(1), 1e-3);
    if (c.pulse) EXPECT_EQ(t.localScale().z, 0.0f);  // the swell ends at z 0
    // Second pass: a yoyo comes back, a turn goes on by the same half-turn.
    engine->frame(c.period * 0.5f);
    // One and a half passes in, a pulse is halfway back and so at the same value as halfway out. A
    // turn has its first 180 degrees behind it and adds the eased half of the next.
    EXPECT_NEAR(value(), c.pulse ? at(ease(c.ease, 0.5f)) : 180 + at(ease(c.ease, 0.5f)), 1e-2);
    engine->frame(c.period * 0.5f);
    EXPECT_NEAR(value(), c.pulse ? 1 : 360, 1e-2);
    // Many passes later it still runs.
    engine->frame(c.period * 10.25);
    // Two passes plus 10.25 make 12.25. Twelve is even, so the pulse is on its way out again at a
    // quarter, and the turn has gathered 12 * 180 = 2160 degrees; the angle is not folded back to
    // 360. The tolerance is wider to allow for the rounding of such large angles.
    EXPECT_NEAR(value(), c.pulse ? at(ease(c.ease, 0.25f)) : 12 * 180 + at(ease(c.ease, 0.25f)), 0.05);
    for (const char* n : {"Play", "Setting", "privacyPolicy", "rateUs", "cross"}) {
        if (std::string(n) == c.field) continue;
        EXPECT_EQ(find(std::string("Canvas/") + n).transform().localScale().x, 1.0f) << n;
        EXPECT_EQ(find(std::string("Canvas/") + n).transform().localEulerAngles().z, 0.0f) << n;
    }
}

// The "cross" tween takes 3 s a pass where the others take 1, and the test scales its steps by
// that period, so the same fractions are checked for all of them.
INSTANTIATE_TEST_SUITE_P(Fields, MenuTweenTest,
                         ::testing::Values(TweenCase{"Play", true, Ease::OutFlash, 1},
                                           TweenCase{"privacyPolicy", true, Ease::InOutSine, 1},
                                           TweenCase{"rateUs", true, Ease::InOutSine, 1},
                                           TweenCase{"Setting", false, Ease::InOutCirc, 1},
                                           TweenCase{"cross", false, Ease::InOutCirc, 3}),
                         [](const auto& info) { return std::string(info.param.field); });

TEST_F(ShellTest, TheCloseIconTurnsOnInTheFrozenPanelWhileTheOthersHold) {
    json kids = json::array({obj("Setting"), obj("cross")});
    kids.push_back(obj("Tweens", {{"components", {{{"type", "TweeningAnimations"}, {"Setting", "Canvas/Setting"},
                                                   {"cross", "Canvas/cross"}}}}}));
    start({scene("Menu", {registry(), withCanvas(kids)})});
    engine->frame(0);
    engine->time().timeScale = 0;
    // With the time scale at 0 the frame's 1.5 s pass in real time only. The close icon runs on
    // real time and gets halfway through its 3 s, where the ease also stands at one half; the
    // settings icon follows game time and does not move.
    engine->frame(1.5);
    EXPECT_NEAR(find("Canvas/cross").transform().localEulerAngles().z, 90, 1e-2);  // half of a 3 s half-turn
    EXPECT_EQ(find("Canvas/Setting").transform().localEulerAngles().z, 0.0f);
}

// ---- the grown-up gate --------------------------------------------------------------------------

class GateTest : public ShellTest {
protected:
    // Request 0 calls the settings' rate button, whose effect is an opened store page, and request
    // 1 opens the object "Secret". Each test can thus tell from outside whether a request was let
    // through. The settings are built without their privacy panel.
    void startGate(bool gateOn) {
        json gate = obj("Gate",
                        {{"components",
                          {{{"type", "GrownUpGate"},
                            {"gatePanel", "Canvas/Gate/Panel"},
                            {"holdButton", "Canvas/Gate/Panel/Hold"},
                            {"fill", "Canvas/Gate/Panel/Hold/Fill"},
                            {"actions",
                             {{{"call", {{"target", "Canvas/Settings"}, {"component", "SettingController"},
                                         {"method", "RateBtnClicked"}}}},
                              {{"open", "Canvas/Secret"}}}}}}},
                         {"children",
                          {obj("Panel", {{"active", false},
                                         {"children",
                                          {obj("Hold", {{"rect", {{"sizeDelta", {300, 300}}}},
                                                        {"components", {{{"type", "Image"}}, {{"type", "Button"}}}},
                                                        {"children", {obj("Fill")}}})}}})}}});
        // The switch is read from the environment while the scene starts. It is removed directly
        // afterwards, because it belongs to the whole process and would otherwise switch the gate
        // off for later tests too.
        if (!gateOn) setenv("PLAYROOM_NO_GATE", "1", 1);
        start({scene("Menu", {registry(), ads(), withCanvas({settings(false), obj("Secret", {{"active", false}}), gate})})});
        unsetenv("PLAYROOM_NO_GATE");
        frames(1);
    }
    GrownUpGate& gate() { return *find("Canvas/Gate").getComponent<GrownUpGate>(); }
    size_t urls() { return engine->device().openedUrls().size(); }
    /// Presses the hold button and keeps the finger on it that long, the press's own frame the first.
    void hold(double seconds) {
        // The hold button is centred on the canvas, at pixel (960, 540). Pressing plays one frame
        // itself, so one fewer is added: 3.1 s are 186 frames, the press and 185 more. The finger
        // stays down afterwards.
        finger().down({960, 540});
        frames(framesIn(seconds) - 1);
    }
    void letGo() { finger().up({960, 540}); }
};

TEST_F(GateTest, OnlyASteadyThreeSecondHoldLetsARequestThrough) {
    startGate(true);
    engine->time().timeScale = 0;  // the settings panel is open: the gate runs on real time
    call<GrownUpGate>("Canvas/Gate", "Ask", 0);
    EXPECT_TRUE(find("Canvas/Gate/Panel").activeSelf());
    EXPECT_EQ(urls(), 0u);
    // Short taps and a hold of under 3 s get nowhere; letting go starts again.
    for (int i = 0; i < 20; ++i) {
        hold(0.1);
        letGo();
    }
    hold(2.8);
    letGo();
    hold(2.8);
    EXPECT_EQ(urls(), 0u);
    // After 2.8 of 3 s the fill stands at about 0.93. Letting go must empty it at once.
    EXPECT_GT(find("Canvas/Gate/Panel/Hold/Fill").transform().localScale().x, 0.9f);
    letGo();
    EXPECT_EQ(find("Canvas/Gate/Panel/Hold/Fill").transform().localScale().x, 0.0f);
    hold(3.1);
    EXPECT_EQ(urls(), 1u);
    EXPECT_FALSE(find("Canvas/Gate/Panel").activeSelf());
    letGo();
    // -1 means that no request is waiting; it must be back to that once the request has been
    // carried out.
    EXPECT_EQ(gate().pending(), -1);
}

TEST_F(GateTest, CancelDropsTheRequestAndUnknownRequestsDoNothing) {
    startGate(true);
    call<GrownUpGate>("Canvas/Gate", "Ask", 1);
    call<GrownUpGate>("Canvas/Gate", "Cancel");
    // Presses for longer than the gate needs on the place where its button was. With the request
    // dropped and the panel closed, nothing may happen.
    hold(4);
    EXPECT_FALSE(find("Canvas/Secret").activeSelf());
    EXPECT_FALSE(find("Canvas/Gate/Panel").activeSelf());
    // There are two actions, 0 and 1, so 2 is the first number past the end. -1 is also the value
    // that stands for no request and must not be taken for one.
    for (int bad : {-1, 2, INT_MAX}) {
        call<GrownUpGate>("Canvas/Gate", "Ask", bad);
        EXPECT_FALSE(find("Canvas/Gate/Panel").activeSelf()) << bad;
    }
}

// With the gate off, asking carries the action out within the call, without opening the panel and
// without a frame in between.
TEST_F(GateTest, SwitchedOffTheGateLetsEveryRequestThroughAtOnce) {
    startGate(false);
    call<GrownUpGate>("Canvas/Gate", "Ask", 0);
    EXPECT_EQ(urls(), 1u);
    call<GrownUpGate>("Canvas/Gate", "Ask", 1);
    EXPECT_TRUE(find("Canvas/Secret").activeSelf());
    EXPECT_FALSE(find("Canvas/Gate/Panel").activeSelf());
}

// ---- the real scenes ----------------------------------------------------------------------------

/// The game's own scenes at the three screen shapes a phone or tablet may have.
struct Shape {
    int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

/// A fresh install: the consent question and the privacy text are up over the menu.
class RealScenes : public RealSceneTest, public ::testing::WithParamInterface<Shape> {
protected:
    // The seed is fixed so that the scenes come out the same in each run. The tests that use this
    // fixture begin by dealing with the two open panels or by loading scenes themselves.
    void SetUp() override { open("MainMenu", {.width = GetParam().w, .height = GetParam().h, .seed = 3, .firstRun = true}); }
};

TEST_P(RealScenes, EveryButtonOfEveryPanelIsBigEnoughForAFingerAndOnScreen) {
    for (int scene = 0; scene < engine->scenes().sceneCount(); ++scene) {
        // Loads the scene at once; the frame after it lets the components start and the layout
        // settle before anything is measured.
        engine->scenes().loadNow(scene);
        engine->runFrames(1);
        GameObject& canvasObj = *engine->tree().findPath("Canvas");
        // The canvas is scaled to fit the screen. Dividing an object's overall scale by this one
        // gives its size in canvas units, so one limit serves for every screen shape.
        Vec3 canvas = canvasObj.transform().localScale();
        int buttons = 0;
        for (const auto& o : engine->tree().allObjects()) {
            if (!o->getComponent<Button>()) continue;
            ++buttons;
            // Panels closed at load are opened for the look, as a tap would.
            for (GameObject* p = o.get(); p; p = p->parent()) p->setActive(true);
            engine->runFrames(1);
            Vec3 s = o->transform().lossyScale();
            Vec2 size = o->transform().size();
            // The shorter side decides, since a long thin button is still hard to hit.
            float smaller = std::min(size.x * s.x / canvas.x, size.y * s.y / canvas.y);
            std::string where = engine->scenes().activeSceneName() + " " + o->path();
            EXPECT_GE(smaller, 145) << where;
            Camera cam{engine->windowWidth(), engine->windowHeight()};
            Rect r = cam.screenRect(o->transform());
            // One pixel of slack on each side allows for rounding when the canvas is scaled to the
            // screen.
            EXPECT_GE(r.x, -1) << where;
            EXPECT_GE(r.y, -1) << where;
            EXPECT_LE(r.x + r.width, engine->windowWidth() + 1) << where;
            EXPECT_LE(r.y + r.height, engine->windowHeight() + 1) << where;
        }
        // Guards the loop above: a scene that came up without its buttons would pass the size
        // checks simply by having nothing to measure.
        EXPECT_GE(buttons, 18) << "the settings panel is in every scene";
        EXPECT_NE(engine->tree().findPath("Canvas/Shell/Panel"), nullptr);
    }
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

TEST_P(RealScenes, AFreshInstallOpensOnTheConsentQuestionAboveEverything) {
    GameObject& question = find("Canvas/Consent/Question");
    EXPECT_TRUE(question.activeInHierarchy());
    // The topmost thing under the middle of the screen belongs to the question.
    finger().tap("Canvas/Consent/Question/Accept");
    EXPECT_FALSE(question.activeSelf());
    EXPECT_EQ(engine->prefs().getInt("ConsentSet"), 1);
}

TEST_P(RealScenes, TheAdTestPanelAndTheRatingOpenThroughTheSettingsPanelAndTheGate) {
    // A panel opens a moment after its button's click.
    auto tap = [&](const std::string& path) { finger().tap(path, {.after = framesIn(0.3) - 1}); };
    // Pressing and releasing the hold button is one gesture of the given length; 3.2 s are 192
    // frames and pass the gate's three seconds.
    auto hold = [&](double seconds) { finger().tap("Canvas/Shell/Gate/GatePanel/Hold", {.held = framesIn(seconds)}); };
    tap("Canvas/Consent/Question/Decline");
    tap("Canvas/Shell/SettingsPrivacy/Ok");
    tap("Canvas/Shell/SettingsButton");
    ASSERT_TRUE(engine->tree().findPath("Canvas/Shell/Panel")->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0);
    tap("Canvas/Shell/Panel/AdTest");
    // Looked up in the tree and kept, because the object is checked both while it is closed and
    // after it has opened.
    GameObject& adTest = *engine->tree().findPath("Canvas/Shell/AdTestPanelHook/AdTestPanel");
    EXPECT_FALSE(adTest.activeSelf());  // the gate first
    hold(3.2);
    EXPECT_TRUE(adTest.activeInHierarchy());
    // Closed directly so that it no longer covers the settings panel, whose Rate button is tapped
    // next.
    adTest.setActive(false);
    tap("Canvas/Shell/Panel/Rate");
    EXPECT_TRUE(engine->device().openedUrls().empty());
    // A hold that is too short does not drop the request. The gate stays open, and the longer hold
    // after it succeeds without tapping Rate again.
    hold(1);
    EXPECT_TRUE(engine->device().openedUrls().empty());
    hold(3.2);
    EXPECT_EQ(engine->device().openedUrls().size(), 1u);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

class ShellSceneTest : public RealSceneTest {};

// The settings' privacy button opens the privacy text and switches the
// settings' own object on (OnEnablePolicy): with that object switched off
// from outside, its click brings the settings and the text back, and the
// open settings panel stays as it was.
TEST_F(ShellSceneTest, ThePrivacyButtonSwitchesTheSettingsOwnObjectBackOn) {
    open("Level_2");
    // The wait covers the delay before the panel opens. It still ends although the open panel
    // stops game time, because a script counts the frames it plays.
    run("tap Canvas/Shell/SettingsButton\nwait 0.3\n");
    GameObject& shell = find("Canvas/Shell");
    ASSERT_TRUE(find("Canvas/Shell/Panel").activeInHierarchy());
    shell.setActive(false);
    engine->runFrames(1);
    // A copy of all stored values. Switching the settings object back on must not run its
    // first-start steps again, and a change in any preference would show that.
    std::map<std::string, int32_t> prefsBefore = engine->prefs().values();
    // Clicked directly on the component: with the object above it switched off the button is not
    // on the screen, and a tap could not reach it.
    find("Canvas/Shell/Panel/Privacy").getComponent<Button>()->click();
    engine->runFrames(1);
    EXPECT_TRUE(shell.activeSelf());
    EXPECT_TRUE(find("Canvas/Shell/SettingsPrivacy").activeInHierarchy());
    // The panel's own flag was never cleared. It was hidden only because its parent was off, so it
    // is visible again as soon as the parent is back.
    EXPECT_TRUE(find("Canvas/Shell/Panel").activeInHierarchy());
    EXPECT_EQ(engine->prefs().values(), prefsBefore);
    run("tap Canvas/Shell/SettingsPrivacy/Ok\n");
    EXPECT_FALSE(find("Canvas/Shell/SettingsPrivacy").activeSelf());
    EXPECT_TRUE(shell.activeSelf());
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

// Two runs of the game on one device. At the second start the settings panel
// starts the ads; the answer the first run left (a "no", or none at all) is
// kept as it is, and the ads ask for nothing personalised.
struct EarlierAnswer {
    const char* label;
    const char* tap;  // the answer given in the first run; null leaves the question open
    bool asked;       // the second run asks again
};
void PrintTo(const EarlierAnswer& c, std::ostream* os) { *os << c.label; }

class AnswerAcrossRuns : public RealSceneTest, public ::testing::WithParamInterface<EarlierAnswer> {};

TEST_P(AnswerAcrossRuns, TheSecondRunKeepsTheStoredAnswerAndAsksForNonPersonalisedAds) {
    const EarlierAnswer& c = GetParam();
    open("MainMenu", {.firstRun = true});
    if (c.tap) finger().tap(c.tap);
    engine->runFrames(2);
    // Without this mark the second run would count as a first start and the ads would not be
    // started by the settings, so the rest of the test would prove nothing.
    ASSERT_TRUE(engine->prefs().hasKey("StartPolicy"));
    // An empty optional stands for no stored key, which has to stay different from a stored 0.
    // Comparing the two optionals later checks in one step that no answer was changed, added or
    // lost.
    std::optional<int> stored;
    if (engine->prefs().hasKey("ConsentSet")) stored = engine->prefs().getInt("ConsentSet");
    EXPECT_EQ(stored.has_value(), c.tap != nullptr);

    // Opens the game again on the preferences the first run left. The five seconds are for the ad
    // service, which does not come up at once.
    open("MainMenu", {.laterRun = true});
    engine->runSeconds(5);
    std::optional<int> now;
    if (engine->prefs().hasKey("ConsentSet")) now = engine->prefs().getInt("ConsentSet");
    EXPECT_EQ(now, stored);
    EXPECT_EQ(find("Canvas/Consent/Question").activeInHierarchy(), c.asked);
    EXPECT_TRUE(engine->ads().initialized());
    // A decline and a missing answer have the same effect on the ads: both count as no consent.
    EXPECT_EQ(engine->ads().journal().mediationConsent, std::optional<bool>(false));
    ASSERT_FALSE(engine->ads().journal().requests.empty());
    for (const auto& r : engine->ads().journal().requests)
        EXPECT_NE(std::find(r.extras.begin(), r.extras.end(), std::make_pair(std::string("npa"), std::string("1"))),
                  r.extras.end());
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

// In the unanswered case the first run closes nothing, and the question must be up again in the
// second one even though the ads have started.
INSTANTIATE_TEST_SUITE_P(Answers, AnswerAcrossRuns,
                         ::testing::Values(EarlierAnswer{"Declined", "Canvas/Consent/Question/Decline", false},
                                           EarlierAnswer{"Unanswered", nullptr, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The gate shows a grown-up what to do: a line in its card to read, and a
// ring around the hand that fills piece by piece while it is held and empties
// when it is let go.
TEST_P(RealScenes, TheGateSaysWhatToDoAndItsRingFillsWhileHeld) {
    auto tap = [&](const std::string& path) { finger().tap(path, {.after = framesIn(0.3) - 1}); };
    tap("Canvas/Consent/Question/Decline");
    tap("Canvas/Shell/SettingsPrivacy/Ok");
    tap("Canvas/Shell/SettingsButton");
    tap("Canvas/Shell/Panel/Rate");
    const std::string gate = "Canvas/Shell/Gate/GatePanel";
    ASSERT_TRUE(find(gate).activeInHierarchy());
    Camera cam{engine->windowWidth(), engine->windowHeight()};
    // Looks the object up again on each call and gives its rectangle in pixels, so parts with
    // different parents can be compared.
    auto box = [&](const std::string& path) { return cam.screenRect(find(path).transform()); };
    // Edges that touch count as inside.
    auto inside = [](const Rect& r, const Rect& in) {
        return r.x >= in.x && r.y >= in.y && r.x + r.width <= in.x + in.width && r.y + r.height <= in.y + in.height;
    };
    const Text* hint = find(gate + "/Hint").getComponent<Text>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(find(gate + "/Hint").activeInHierarchy());
    EXPECT_NE(hint->text.find("hold"), std::string::npos) << hint->text;
    EXPECT_NE(hint->text.find("3 seconds"), std::string::npos) << hint->text;
    EXPECT_TRUE(inside(box(gate + "/Hint"), box(gate + "/Card")));
    Rect ring = box(gate + "/Hold/Ring"), hintBox = box(gate + "/Hint");
    // In these rectangles y grows downwards, so y plus height is the lower edge of the line, and
    // it may at most touch the top of the ring.
    EXPECT_LE(hintBox.y + hintBox.height, ring.y) << "the line stands above the ring";
    EXPECT_TRUE(inside(ring, box(gate + "/Card")));
    // Counts the pieces of the ring that are switched on. The object itself is the record of
    // progress, so the test sees what a player would see.
    auto lit = [&] {
        int n = 0;
        for (const auto& piece : find(gate + "/Hold/Ring").children()) n += piece->activeSelf();
        return n;
    };
    // Twelve pieces over three seconds make one for each quarter of a second, which gives the
    // numbers expected below.
    EXPECT_EQ(find(gate + "/Hold/Ring").children().size(), 12u);
    EXPECT_EQ(lit(), 0);
    Vec2 hold = finger().centre(gate + "/Hold");
    finger().down(hold);
    engine->runSeconds(1.5);
    // 1.5 s should light 6 pieces; one more or less is allowed because the press plays a frame of
    // its own.
    EXPECT_NEAR(lit(), 6, 1) << "half the ring after half the hold";
    finger().up(hold);
    engine->runFrames(2);
    EXPECT_EQ(lit(), 0) << "letting go starts again";
    EXPECT_TRUE(engine->device().openedUrls().empty());
    finger().down(hold);
    engine->runSeconds(2.95);
    // 2.95 s divided by 0.25 is 11.8, so eleven pieces are lit and the last is still missing. The
    // next 0.1 s cross the three seconds, and the store page opens while the finger is still down.
    EXPECT_EQ(lit(), 11);
    engine->runSeconds(0.1);
    EXPECT_EQ(engine->device().openedUrls().size(), 1u);
    finger().up(hold);
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty()) << Log::lines(LogLevel::Error).front();
}

// The shapes are 4:3, 16:9 and the long 21:9 of recent phones. Each test of the fixture runs once
// for each of them, wherever it stands in the file.
INSTANTIATE_TEST_SUITE_P(Shapes, RealScenes, ::testing::Values(Shape{1024, 768}, Shape{1280, 720}, Shape{2520, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace pr::test
