#include "shell/SettingController.h"

#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PicturesAhead.h"
#include "shell/PrefKeys.h"

namespace pr {

bool SettingController::isActivePanel = false;
bool SettingController::isFisrtTime = true;

void SettingController::bind(ClassBinder<SettingController>& b) {
    b.field("settingPanel", &SettingController::settingPanel)
        .field("privecyPanel", &SettingController::privecyPanel)
        .field("musicBtn", &SettingController::musicBtn)
        .field("soundBtn", &SettingController::soundBtn)
        .field("vibrateBtn", &SettingController::vibrateBtn)
        .field("on", &SettingController::on)
        .field("off", &SettingController::off)
        .state("activeLoopSound", &SettingController::activeLoopSound)
        .classState(&SettingController::isActivePanel, false)
        .classState(&SettingController::isFisrtTime, true)
        .inspect("isActivePanel", [](const SettingController&) { return isActivePanel; })
        .inspect("isFisrtTime", [](const SettingController&) { return isFisrtTime; })
        .method("SettingBtnClicked", &SettingController::SettingBtnClicked)
        .method("SoundMusicBtnClicked", &SettingController::SoundMusicBtnClicked)
        .method("ClosePanels", &SettingController::ClosePanels)
        .method("ExitYesBtn", &SettingController::ExitYesBtn)
        .method("ExitNoBtn", &SettingController::ExitNoBtn)
        .method("RateBtnClicked", &SettingController::RateBtnClicked)
        .method("PolicyBtnClicked", &SettingController::PolicyBtnClicked)
        .method("Policy_OK", &SettingController::Policy_OK)
        .method("OnDisablePolicy", &SettingController::OnDisablePolicy)
        .method("OnEnablePolicy", &SettingController::OnEnablePolicy)
        .method("Home", &SettingController::Home)
        .method("ActiveLoopSound", &SettingController::ActiveLoopSound)
        .method("ResumeLoopSound", &SettingController::ResumeLoopSound)
        .method("PlayBtnClicked", &SettingController::PlayBtnClicked)
        .method("LoadScene", &SettingController::LoadScene)
        .method("InitItems", &SettingController::InitItems);
}

namespace {
AudioSource& musicSource() {
    auto& sounds = AudioManager::instance->sounds;
    if (sounds.empty()) throw MissingReference("the sound registry has no music entry");
    return sounds[0].source.require("the music's source");
}
void setTime(const Component& c, double scale) { c.service<Time>().timeScale = scale; }
void setPause(const Component& c, bool on) { c.service<AudioEngine>().setListenerPause(on); }
}  // namespace

void SettingController::start() {
    Device& device = service<Device>();
    device.setKeepScreenAwake(true);
    device.setMultiTouch(false);
    InitItems();
    if (privecyPanel) Policy_OK();
    PrefStore& prefs = service<PrefStore>();
    if (prefs.hasKey(PrefKeys::StartPolicy))
        OnDisablePolicy();
    else
        prefs.setInt(PrefKeys::StartPolicy, PrefKeys::StartPolicyValue);
}

void SettingController::show(Image& picture, bool isOn) const { picture.sprite = isOn ? on : off; }

void SettingController::InitItems() {
    AudioManager& audio = *AudioManager::instance;
    // The music has no flag of its own: whether its source is playing right now is the state of
    // the switch.
    show(musicBtn.require("musicBtn"), musicSource().isPlaying());
    show(soundBtn.require("soundBtn"), !audio.isSoundMute);
    show(vibrateBtn.require("vibrateBtn"), audio.canVibrate);
}

void SettingController::SettingBtnClicked() {
    // One wait at a time: a second tap would leave a frozen tween behind that
    // reopens the panel just after it was closed.
    if (opening_.isActive()) return;
    // The panel's pictures decode on workers during the wait, not on the frame it opens.
    if (settingPanel.valid()) prefetchPicturesOf(*settingPanel);
    // A 0.2 s move of the sound registry's object, which nobody sees or hears, times the opening.
    RectTransform& timer = AudioManager::instance->gameObject().transform();
    opening_ = moveXTo(timer, 1, 0.2f).onComplete(*this, "SettingBtnClicked", [this] { openPanel(); });
}

void SettingController::openPanel() {
    setTime(*this, 0);
    setPause(*this, true);
    isActivePanel = true;
    settingPanel.require("settingPanel").setActive(true);
}

void SettingController::SoundMusicBtnClicked(int ind) {
    AudioManager& audio = *AudioManager::instance;
    if (ind == 1) {
        bool playing = musicSource().isPlaying();
        show(musicBtn.require("musicBtn"), !playing);
        audio.BgController(!playing);
    } else if (ind == 2) {
        if (!audio.isSoundMute) {
            show(soundBtn.require("soundBtn"), false);
            service<AudioEngine>().setListenerVolume(0);
        } else {
            service<AudioEngine>().setListenerVolume(1);
            show(soundBtn.require("soundBtn"), true);
        }
        audio.isSoundMute = !audio.isSoundMute;
    } else if (ind == 3) {
        if (audio.canVibrate) {
            show(vibrateBtn.require("vibrateBtn"), false);
            audio.canVibrate = false;
        } else {
            show(vibrateBtn.require("vibrateBtn"), true);
            audio.canVibrate = true;
            service<Device>().vibrate();
        }
    }
}

void SettingController::ClosePanels() {
    setTime(*this, 1);
    isActivePanel = false;
    settingPanel.require("settingPanel").setActive(false);
    setPause(*this, false);
}

void SettingController::ExitYesBtn() {
    service<Device>().quit();
    AudioManager::instance->Play("Click");
}

void SettingController::ExitNoBtn() {
    AudioManager::instance->Play("Click");
    setTime(*this, 1);
    ClosePanels();
}

void SettingController::RateBtnClicked() {
    Device& device = service<Device>();
    device.openURL("https://" + device.storeWebHost() + "/store/apps/details?id=" + device.applicationIdentifier());
}

void SettingController::PolicyBtnClicked() {
    if (privecyPanel) privecyPanel->setActive(true);
}

void SettingController::Policy_OK() {
    if (!privecyPanel) return;
    PrefStore& prefs = service<PrefStore>();
    if (prefs.getInt(PrefKeys::Privacy) != 0) {
        privecyPanel->setActive(false);
        return;
    }
    PolicyBtnClicked();
    prefs.setInt(PrefKeys::Privacy, 1);
}

void SettingController::OnDisablePolicy() {
    if (isFisrtTime) {
        isFisrtTime = false;
        // The consent answer is the parent's, given on the consent panel: a
        // stored "no" stays "no", and with none stored the question stays open
        // for that panel. The ads start either way, personalised only on a
        // stored "yes" (MobAdsNetwork reads the answer itself).
        // A play scene started on its own (a developer's --scene) has no ad
        // service; the ads then start with the next menu.
        if (MobAdsNetwork::instance && !MobAdsNetwork::instance->initialized) MobAdsNetwork::instance->InitializeAds();
    }
    if (privecyPanel) privecyPanel->setActive(false);
}

// Switches on the object this controller sits on, not the privacy panel.
void SettingController::OnEnablePolicy() { gameObject().setActive(true); }

void SettingController::Home() {
    setTime(*this, 1);
    // Like every other way out of a scene: a loop of the scene left (a swing, a
    // ride, an instrument) would play on in the house with nobody at it.
    AudioManager::instance->KillAllSounds();
    service<SceneManager>().loadScene(2);
    setPause(*this, false);
}

void SettingController::ActiveLoopSound() {
    // The test is the loop mark and not whether the source is playing, so a loop that was silent
    // is parked too, and ResumeLoopSound starts it with the others.
    for (Sound& s : AudioManager::instance->sounds)
        if (s.loop) activeLoopSound.push_back(s.source);
    AudioManager::instance->KillAllSounds();
}

void SettingController::ResumeLoopSound() {
    for (Ref<AudioSource>& src : activeLoopSound) src.require("a parked loop's source").Play();
}

// Does nothing when called, but is bound by name like the other button methods.
void SettingController::PlayBtnClicked() {}
void SettingController::LoadScene() {}

}  // namespace pr
