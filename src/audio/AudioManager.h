#pragma once
// The sound registry: every sound of the game, played by name.
//
// The first registry created (on the main menu) survives every scene load;
// a copy made when the menu loads again destroys itself before it makes any
// source. Entry 0 is the background music, the only entry that plays on
// through the settings panel's listener volume and pause. It streams from its
// file; the other entries are decoded on worker threads as the registry
// starts, except those kept to some scenes (the music room's instrument
// loops), which are decoded only around those scenes.
#include <string>
#include <vector>

#include "audio/Sound.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReadAhead.h"

namespace pr {

template <class C>
struct ClassBinder;

class AudioManager : public Component {
public:
    std::vector<Sound> sounds;   ///< the registry; entry 0 is the background music
    bool isSoundMute = false;    ///< the settings panel's sound switch is off
    bool canVibrate = true;      ///< vibration allowed
    static Ref<AudioManager> instance;  ///< the surviving registry

    static void bind(ClassBinder<AudioManager>& b);

    void Play(const std::string& name);
    /// Plays, then loops from then on (the flag is never switched off again).
    void PlayLoop(const std::string& name);
    void Stop(const std::string& name);
    /// Silences the sound without stopping it, so loops stay in time.
    void VolumeOff(const std::string& name);
    void VolumeOn(const std::string& name);
    /// Stops everything but the music.
    void KillAllSounds();
    void BgController(bool play);
    void Vibrate();

    void awake() override;
    void onDestroy() override;

private:
    /// The first entry with this name, in list order; null when none.
    Sound* find(const std::string& name);
    /// The entry's source, or one error-log line ("Sound X not found") and null.
    AudioSource* sourceOrError(const std::string& name);
    /// Entry 0's source; MissingReference when the list or the source is missing.
    AudioSource& music();
    /// Decodes the samples of the sounds the shown scene or the one read ahead
    /// (the Play scene, or the scene of a pressed menu tile) plays, and gives
    /// back those of sounds kept to other scenes that are not playing.
    void loadForScenes();

    /// The read-ahead's news, heard by the surviving registry alone.
    ReadAhead::Subscription readAheadNews_;
};

}  // namespace pr
