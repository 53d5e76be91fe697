// What the game's scene files call by name: every method the components
// offer the scenes is bound by some button, animation event or gate of the
// shipped scenes and prefabs, and the light buttons sound as a child expects.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/scene/Registry.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

namespace fs = std::filesystem;

// ---- the light buttons ---------------------------------------------------------------------

// Every light button clicks; a lamp or bulb also makes the light's switch
// sound, while a candle has its own sounds for going out and being lit.
struct LightCase {
    const char* scene;
    const char* button;
    const char* picture;   // the light's child 0, which the button puts out
    bool switchSound;      // "LightBtn" plays
    const char* ownSound;  // the light's own sound at the first press, or null
};
void PrintTo(const LightCase& c, std::ostream* os) { *os << c.scene << " " << c.button; }

class LightButtons : public RealSceneTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightButtons, EachPressClicksAndPlaysTheLightsSound) {
    const LightCase& c = GetParam();
    open(c.scene);
    ASSERT_TRUE(find(c.picture).activeSelf());
    std::map<std::string, int> before;
    for (const char* n : {"Click", "LightBtn", "CandleOff"}) before[n] = sound(n).starts();
    finger().tap(c.button);
    EXPECT_FALSE(find(c.picture).activeSelf()) << "the press reached the light";
    EXPECT_EQ(sound("Click").starts(), before["Click"] + 1);
    EXPECT_EQ(sound("LightBtn").starts(), before["LightBtn"] + (c.switchSound ? 1 : 0));
    if (c.ownSound) EXPECT_EQ(sound(c.ownSound).starts(), before[c.ownSound] + 1);
    finger().tap(c.button);  // and again when it is lit
    EXPECT_TRUE(find(c.picture).activeSelf());
    EXPECT_EQ(sound("Click").starts(), before["Click"] + 2);
    EXPECT_EQ(sound("LightBtn").starts(), before["LightBtn"] + (c.switchSound ? 2 : 0));
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LightButtons,
    ::testing::Values(LightCase{"Level_2", "Canvas/Lamp", "Canvas/Lamp/Lit", true, nullptr},
                      LightCase{"Level_2", "Canvas/candle/Wick", "Canvas/candle/Wick/Flame", false, "CandleOff"},
                      LightCase{"Level_3", "Canvas/Lamp", "Canvas/Lamp/Lit", true, nullptr},
                      LightCase{"Level_5", "Canvas/candle/Wick", "Canvas/candle/Wick/Flame", false, "CandleOff"}),
    [](const auto& info) {
        std::string n = std::string(info.param.scene) + "_" + info.param.button;
        std::replace(n.begin(), n.end(), '/', '_');
        return n;
    });

// ---- every method the scenes call is bound ---------------------------------------------------

// The methods the components offer the scenes, "Class.Method", each of which
// some object of the shipped scenes must call. Left out on purpose:
// - SettingController.PlayBtnClicked and LoadScene, which do nothing;
// - SettingController.OnDisablePolicy, which the settings panel's own start
//   calls (the question of consent is the consent panel's, so no button runs it);
// - AdsCallingScript.RewardSuccessfull and RewardFailed, the callbacks that
//   ShowRewardedAd hands to the ad service: a button would count rewards no ad gave;
// - what only code calls: the sound registry's and the ad service's
//   operations, and the delayed calls the components schedule themselves.
const std::vector<std::string> kCalledByTheScenes = {
    "ItemsDrag.PositionReset",
    "Instantiateitems.spawnObj",
    "SoundProvider.Click", "SoundProvider.Lantern", "SoundProvider.Door", "SoundProvider.Light",
    "SoundProvider.NextSuit", "SoundProvider.cabinBtn", "SoundProvider.LightBtn", "SoundProvider.Fridge_ON",
    "SoundProvider.Fridge_Off", "SoundProvider.Microwave_Off", "SoundProvider.Microwave_On",
    "SoundProvider.Pendulum",
    "TriggerItems.Parti_Off",
    "ButtonHandler.Lights", "ButtonHandler.nextCupboard", "ButtonHandler.previousCupboard",
    "SceneManagerHandler.MainMenu", "SceneManagerHandler.PlayBtn", "SceneManagerHandler.Level_1",
    "SceneManagerHandler.Level_2", "SceneManagerHandler.Level_3", "SceneManagerHandler.Level_4",
    "SceneManagerHandler.Level_5",
    "SettingController.SettingBtnClicked", "SettingController.SoundMusicBtnClicked",
    "SettingController.ClosePanels", "SettingController.ExitYesBtn", "SettingController.ExitNoBtn",
    "SettingController.RateBtnClicked", "SettingController.PolicyBtnClicked", "SettingController.Policy_OK",
    "SettingController.OnEnablePolicy", "SettingController.Home", "SettingController.ActiveLoopSound",
    "SettingController.ResumeLoopSound",
    "ConcentAndPolicy.Accept", "ConcentAndPolicy.Decline", "ConcentAndPolicy.ShowPrivacy",
    "ConcentAndPolicy.PrivacyOkay",
    "AniamtionsHandler.LoadingPanel", "AniamtionsHandler.z_gameObject_Off", "AniamtionsHandler.z_Anim_Off",
    "AniamtionsHandler.z_idel", "AniamtionsHandler.Cabin_Anim", "AniamtionsHandler.Buggy_Door",
    "AniamtionsHandler.InterstialAdd", "AniamtionsHandler.z_killSounds",
    "AdsCallingScript.InitializeAds", "AdsCallingScript.ShowIntersitial", "AdsCallingScript.ShowBanner",
    "AdsCallingScript.HideBanner", "AdsCallingScript.ShowRewardedAd",
};

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

/// Every "Class.Method" a scene file binds, with where: the calls of buttons and
/// gates (an object naming a component and a method), and the events of
/// animators, which call each component on the animator's own object that has
/// the method.
class BoundCalls {
public:
    explicit BoundCalls(const Registry& r) : registry_(r) {}

    void walkFile(const fs::path& file) { walk(readJson(file), file.filename().string()); }
    const std::map<std::string, std::string>& found() const { return found_; }

private:
    void add(const std::string& call, const std::string& where) { found_.emplace(call, where); }

    void walk(const json& j, const std::string& where) {
        if (j.is_array()) {
            for (const json& e : j) walk(e, where);
            return;
        }
        if (!j.is_object()) return;
        if (j.contains("component") && j.contains("method"))
            add(j["component"].get<std::string>() + "." + j["method"].get<std::string>(), where);
        std::string here = j.contains("name") && j["name"].is_string() ? where + " " + j["name"].get<std::string>() : where;
        if (j.contains("components")) animatorEvents(j["components"], here);
        for (const auto& [key, value] : j.items()) walk(value, here);
    }

    void animatorEvents(const json& components, const std::string& where) {
        for (const json& c : components) {
            if (c.value("type", "") != "Animator" || !c.contains("states")) continue;
            for (const json& s : c["states"])
                for (const json& e : s.value("events", json::array())) {
                    std::string method = e["method"].get<std::string>();
                    for (const json& other : components) {
                        const ClassInfo* k = registry_.find(other.value("type", ""));
                        if (k && k->method(method)) add(k->name + "." + method, where);
                    }
                }
        }
    }

    const Registry& registry_;
    std::map<std::string, std::string> found_;
};

class SceneCalls : public RealSceneTest {
protected:
    void SetUp() override { open("MainMenu"); }

    std::map<std::string, std::string> bound() const {
        BoundCalls calls(engine->registry());
        for (const char* folder : {"scenes", "prefabs"})
            for (const auto& f : fs::directory_iterator(fs::path(PLAYROOM_SOURCE_ASSETS) / folder))
                if (f.path().extension() == ".json") calls.walkFile(f.path());
        return calls.found();
    }
};

TEST_F(SceneCalls, EveryMethodTheComponentsOfferTheScenesIsCalledBySomeScene) {
    std::map<std::string, std::string> calls = bound();
    ASSERT_GT(calls.size(), 40u) << "the walk found the scenes' calls";
    std::vector<std::string> unbound, unknown;
    for (const std::string& m : kCalledByTheScenes) {
        auto dot = m.find('.');
        const ClassInfo* k = engine->registry().find(m.substr(0, dot));
        if (!k || !k->method(m.substr(dot + 1))) unknown.push_back(m);
        if (!calls.count(m)) unbound.push_back(m);
    }
    auto list = [](const std::vector<std::string>& v) {
        std::ostringstream s;
        for (const auto& m : v) s << "\n  " << m;
        return s.str();
    };
    EXPECT_TRUE(unknown.empty()) << "no such method:" << list(unknown);
    EXPECT_TRUE(unbound.empty()) << "no scene calls:" << list(unbound);
}

}  // namespace
}  // namespace pr::test
