/*
 * Puts a scene component in front of one engine voice. The constructor creates the voice, the
 * setters and Play()/Stop() pass their work to the engine under that handle, and the destructor
 * gives the voice back. Getters ask the engine again instead of keeping copies, so what they
 * return is the engine's present state. The play-on-awake flag is the one setting stored here, and
 * awake() acts on it, so the flag and the clip must be set before awake() runs.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/ClipCodec.h"
#include "platform/scene/Registry.h"

namespace pr {

AudioSource::AudioSource(AudioEngine& audio) : audio_(audio), voice_(audio.createVoice()) {}
AudioSource::~AudioSource() { audio_.destroyVoice(voice_); }

// Properties pair a getter with a setter, while the inspected values have a getter alone because
// they follow from playback and cannot be assigned.
void AudioSource::bind(ClassBinder<AudioSource>& b) {
    b.property("clip", &AudioSource::clip, &AudioSource::setClip)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::setPlayOnAwake)
        .property("ignoreListenerVolume", &AudioSource::ignoreListenerVolume, &AudioSource::setIgnoreListenerVolume)
        .property("ignoreListenerPause", &AudioSource::ignoreListenerPause, &AudioSource::setIgnoreListenerPause)
        .inspect("playing", [](const AudioSource& s) { return s.isPlaying(); })
        .inspect("held", [](const AudioSource& s) { return s.isHeld(); })
        .inspect("starts", [](const AudioSource& s) { return s.starts(); })
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop);
}

std::shared_ptr<AudioClip> AudioSource::clip() const { return audio_.clip(voice_); }
void AudioSource::setClip(std::shared_ptr<AudioClip> c) { audio_.setClip(voice_, std::move(c)); }
float AudioSource::volume() const { return audio_.volume(voice_); }
void AudioSource::setVolume(float v) { audio_.setVolume(voice_, v); }
bool AudioSource::loop() const { return audio_.loop(voice_); }
void AudioSource::setLoop(bool on) { audio_.setLoop(voice_, on); }
bool AudioSource::ignoreListenerVolume() const { return audio_.ignoreListenerVolume(voice_); }
void AudioSource::setIgnoreListenerVolume(bool on) { audio_.setIgnoreListenerVolume(voice_, on); }
bool AudioSource::ignoreListenerPause() const { return audio_.ignoreListenerPause(voice_); }
void AudioSource::setIgnoreListenerPause(bool on) { audio_.setIgnoreListenerPause(voice_, on); }

void AudioSource::Play() { audio_.play(voice_); }
void AudioSource::Stop() { audio_.stop(voice_); }
bool AudioSource::isPlaying() const { return audio_.isPlaying(voice_); }
bool AudioSource::isHeld() const { return audio_.isHeld(voice_); }
int64_t AudioSource::position() const { return audio_.position(voice_); }

int AudioSource::starts() const { return audio_.starts(voice_); }
float AudioSource::effectiveVolume() const { return audio_.effectiveVolume(voice_); }

// Preparing does not depend on the flag, so a clip that a later Play() starts has had its decoding
// requested too.
void AudioSource::awake() {
    if (auto c = clip()) c->prepare();  // decoded on a worker before it is first played
    // With the flag set but no clip, nothing is started; a clip assigned afterwards needs its own
    // Play().
    if (playOnAwake_ && clip()) Play();
}

}  // namespace pr
