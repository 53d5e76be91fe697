#include "platform/audio/AudioSource.h"

#include "platform/audio/ClipCodec.h"
#include "platform/scene/Registry.h"

namespace pr {

AudioSource::AudioSource() : voice_(AudioEngine::get().createVoice()) {}
AudioSource::~AudioSource() { AudioEngine::get().destroyVoice(voice_); }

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

std::shared_ptr<AudioClip> AudioSource::clip() const { return AudioEngine::get().clip(voice_); }
void AudioSource::setClip(std::shared_ptr<AudioClip> c) { AudioEngine::get().setClip(voice_, std::move(c)); }
float AudioSource::volume() const { return AudioEngine::get().volume(voice_); }
void AudioSource::setVolume(float v) { AudioEngine::get().setVolume(voice_, v); }
bool AudioSource::loop() const { return AudioEngine::get().loop(voice_); }
void AudioSource::setLoop(bool on) { AudioEngine::get().setLoop(voice_, on); }
bool AudioSource::ignoreListenerVolume() const { return AudioEngine::get().ignoreListenerVolume(voice_); }
void AudioSource::setIgnoreListenerVolume(bool on) { AudioEngine::get().setIgnoreListenerVolume(voice_, on); }
bool AudioSource::ignoreListenerPause() const { return AudioEngine::get().ignoreListenerPause(voice_); }
void AudioSource::setIgnoreListenerPause(bool on) { AudioEngine::get().setIgnoreListenerPause(voice_, on); }

void AudioSource::Play() { AudioEngine::get().play(voice_); }
void AudioSource::Stop() { AudioEngine::get().stop(voice_); }
bool AudioSource::isPlaying() const { return AudioEngine::get().isPlaying(voice_); }
bool AudioSource::isHeld() const { return AudioEngine::get().isHeld(voice_); }
int64_t AudioSource::position() const { return AudioEngine::get().position(voice_); }

int AudioSource::starts() const { return AudioEngine::get().starts(voice_); }
float AudioSource::effectiveVolume() const { return AudioEngine::get().effectiveVolume(voice_); }

void AudioSource::awake() {
    if (auto c = clip()) c->prepare();  // decoded on a worker before it is first played
    if (playOnAwake_ && clip()) Play();
}

}  // namespace pr
