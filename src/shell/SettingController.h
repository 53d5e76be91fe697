#pragma once
// The settings panel: music, sound and vibration switches, close, quit with
// its yes/no question, rating, the privacy text, home, and parking and
// resuming the loops. While it is open the game is frozen (time scale 0,
// effects held); the music plays on, as it ignores the listener pause.
//
// At scene start it keeps the screen awake, allows one finger only, opens
// its privacy text once per device, and from the second start on a device it
// starts the ad service (once per process), leaving the consent answer as the
// consent panel stored it, or unanswered. While a full-screen ad pauses the
// game, the settings panel's AdPauseCalls park the loops (ActiveLoopSound)
// and resume them when it closes (ResumeLoopSound).
#include <string>
#include <vector>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;
class Image;
class AudioSource;

class SettingController : public Component {
public:
    Ref<GameObject> settingPanel;  ///< the settings panel
    Ref<GameObject> privecyPanel;  ///< this controller's privacy text; every step on it is skipped when unset
    Ref<Image> musicBtn;           ///< the music switch's picture
    Ref<Image> soundBtn;           ///< the sound-effect switch's picture
    Ref<Image> vibrateBtn;         ///< the vibration switch's picture
    std::string on;                ///< picture of a switch that is on (all three switches)
    std::string off;               ///< picture of a switch that is off
    static bool isActivePanel;     ///< the panel was opened and not closed since; nothing reads it
    std::vector<Ref<AudioSource>> activeLoopSound;  ///< loops parked by ActiveLoopSound; never emptied

    static void bind(ClassBinder<SettingController>& b);

    void start() override;

    void SettingBtnClicked();
    /// 1 music, 2 sound effects, 3 vibration; any other value does nothing.
    void SoundMusicBtnClicked(int ind);
    void ClosePanels();
    void ExitYesBtn();
    void ExitNoBtn();
    void RateBtnClicked();
    void PolicyBtnClicked();
    void Policy_OK();
    void OnDisablePolicy();
    void OnEnablePolicy();
    /// Goes to the second play scene (build index 2), unfrozen.
    void Home();
    void ActiveLoopSound();
    void ResumeLoopSound();
    void PlayBtnClicked();
    void LoadScene();

private:
    static bool isFisrtTime;  ///< no OnDisablePolicy has run yet in this process

    void InitItems();
    void openPanel();
    void show(Image& picture, bool isOn) const;

    TweenHandle opening_;  ///< the 0.2 s wait before the panel opens
};

}  // namespace pr
