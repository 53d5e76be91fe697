/*
 * Gives each entry of the sound list its own audio source, then plays, stops and silences the
 * entries by name. The first registry to wake becomes the shared instance and is kept across scene
 * loads; its awake fills in the sources that the calls by name depend on. From then on news from
 * the read-ahead decides which clips are prepared and which are released. An unknown name only
 * leaves a log line, while an entry without its source is an error that throws.
 */
#include "audio/AudioManager.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/ClipCodec.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/scene/ReadAhead.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Registry.h"

namespace pr {

Ref<AudioManager> AudioManager::instance("AudioManager.instance");

void Sound::bindRecord(RecordBinder<Sound>& b) {
    b.field("name", &Sound::name)
        .field("clip", &Sound::clip)
        .field("volum", &Sound::volum)
        .field("loop", &Sound::loop)
        .field("playOnAwake", &Sound::playOnAwake)
        .field("scenes", &Sound::scenes)
        .field("source", &Sound::source, false);
}

void AudioManager::bind(ClassBinder<AudioManager>& b) {
    b.field("sounds", &AudioManager::sounds)
        .field("isSoundMute", &AudioManager::isSoundMute)
        .field("canVibrate", &AudioManager::canVibrate)
        .classState(&AudioManager::instance)
        .method("KillAllSounds", &AudioManager::KillAllSounds)
        .method("Vibrate", &AudioManager::Vibrate);
}

void AudioManager::awake() {
    if (instance.valid()) {
        // A copy from a later load of the first scene: the survivor keeps playing.
        destroy(gameObject());
        return;
    }
    instance = refOf(*this);
    tree().keepAcrossLoads(gameObject());
    // The music streams: it is the longest sound and plays once from its start.
    if (!sounds.empty() && sounds[0].clip && !sounds[0].clip->path().empty()) {
        // Swapped before the loop below hands each clip to its source. If no stream comes back,
        // the entry keeps the clip it had.
        ClipCache& clips = service<AudioEngine>().clips();
        if (auto stream = clips.stream(sounds[0].clip->path())) sounds[0].clip = stream;
    }
    for (Sound& s : sounds) {
        // The source is stored back into the entry, which is why the loop takes it by reference.
        AudioSource& src = gameObject().addComponent<AudioSource>();
        s.source = refOf(src);
        src.setClip(s.clip);
        src.setVolume(s.volum);
        src.setLoop(s.loop);
        src.setPlayOnAwake(s.playOnAwake);
        // Started last, when clip, volume and loop flag are already in place.
        if (src.playOnAwake()) src.Play();
    }
    // Throws on an empty list, so a registry needs at least its music entry.
    AudioSource& bg = music();
    bg.setIgnoreListenerPause(true);
    bg.setIgnoreListenerVolume(true);
    loadForScenes();
    // A switch, or another scene read ahead (a menu tile held or let go),
    // changes which sounds are wanted; a parse through changes nothing here.
    readAheadNews_ = service<ReadAhead>().listen([this](ReadAhead::News news) {
        if (news != ReadAhead::News::Parsed) loadForScenes();
    });
}

// The listener captured this, so it must not be called once the registry is gone. A copy that gave
// way in awake never subscribed and has nothing to end.
void AudioManager::onDestroy() { readAheadNews_.end(); }

void AudioManager::loadForScenes() {
    const SceneManager& scenes = service<SceneManager>();
    const std::string shown = scenes.activeSceneName();
    const std::string next = scenes.sceneName(service<ReadAhead>().scene());
    for (const Sound& s : sounds) {
        if (!s.clip) continue;
        // An entry kept to scene A is wanted while A is shown or read ahead; one with no scenes
        // listed is wanted throughout.
        const bool wanted = s.scenes.empty() || std::find(s.scenes.begin(), s.scenes.end(), shown) != s.scenes.end() ||
                            std::find(s.scenes.begin(), s.scenes.end(), next) != s.scenes.end();
        // A sound that is no longer wanted but still playing keeps its samples; a later pass
        // releases them if it is silent by then.
        if (wanted)
            s.clip->prepare();
        else if (!s.source.valid() || !s.source->isPlaying())
            s.clip->release();
    }
}

AudioSource& AudioManager::music() {
    if (sounds.empty()) throw MissingReference("the sound list has no entry 0 (the music)");
    return sounds[0].source.require("entry 0 has no source");
}

// The pointer leads into the sounds vector, so it must not be kept across a change to the list.
Sound* AudioManager::find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    return nullptr;
}

AudioSource* AudioManager::sourceOrError(const std::string& name) {
    Sound* s = find(name);
    if (!s) {
        Log::error("Sound " + name + " not found");
        return nullptr;
    }
    return &s->source.require("sound \"" + name + "\" has no source");
}

void AudioManager::Play(const std::string& name) {
    if (AudioSource* src = sourceOrError(name)) src->Play();
}

void AudioManager::PlayLoop(const std::string& name) {
    Sound* s = find(name);
    if (!s) {
        // An unknown name is logged as information here, where Play and Stop log an error.
        Log::info("Sound" + name + "Not Found");
        return;
    }
    AudioSource& src = s->source.require("sound \"" + name + "\" has no source");
    src.Play();
    src.setLoop(true);
}

void AudioManager::Stop(const std::string& name) {
    if (AudioSource* src = sourceOrError(name)) src->Stop();
}

void AudioManager::VolumeOff(const std::string& name) {
    if (AudioSource* src = sourceOrError(name)) src->setVolume(0);
}

void AudioManager::VolumeOn(const std::string& name) {
    if (AudioSource* src = sourceOrError(name)) src->setVolume(1);
}

void AudioManager::KillAllSounds() {
    // Starting at 1 passes over the music; an empty list or one with the music alone makes no
    // pass.
    for (size_t i = 1; i < sounds.size(); ++i) sounds[i].source.require("sound has no source").Stop();
}

// Reaches the music by position, not by name: the entry may be renamed but has to stay first.
void AudioManager::BgController(bool play) {
    if (play)
        music().Play();
    else
        music().Stop();
}

void AudioManager::Vibrate() {
    // Only canVibrate decides; isSoundMute has no say here.
    if (canVibrate) service<Device>().vibrate();
}

}  // namespace pr
