#pragma once
// A sound player on a scene object: one voice of the audio engine, with the
// clip, volume, loop and listener flags a scene or a component gives it. The
// engine that made it (registerAudioTypes) must outlive it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class AudioSource : public Component {
public:
    explicit AudioSource(AudioEngine& audio);
    ~AudioSource() override;

    static void bind(ClassBinder<AudioSource>& b);

    std::shared_ptr<AudioClip> clip() const;
    void setClip(std::shared_ptr<AudioClip> c);
    float volume() const;
    void setVolume(float v);
    bool loop() const;
    void setLoop(bool on);
    /// Starts playing when the component is created.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool ignoreListenerVolume() const;
    void setIgnoreListenerVolume(bool on);
    bool ignoreListenerPause() const;
    void setIgnoreListenerPause(bool on);

    void Play();
    void Stop();
    bool isPlaying() const;
    bool isHeld() const;
    int starts() const;
    /// Samples played since the last start (where a muted loop has got to).
    int64_t position() const;
    /// The mixer channel this source plays on (for MixedFrames.h).
    int mixerChannel() const { return AudioEngine::channel(voice_); }
    /// The volume the listener lets through.
    float effectiveVolume() const;

    void awake() override;

private:
    AudioEngine& audio_;
    AudioEngine::Voice voice_;
    bool playOnAwake_ = false;
};

}  // namespace pr
