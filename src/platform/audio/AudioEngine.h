#pragma once
// Every sound of the game: voices on SDL_mixer channels, and the listener.
//
// A voice is one mixer channel plus the engine's own model of it (clip, volume,
// loop, playing, held, position, starts). The model moves only through
// advance(), never by the wall clock, so a headless run on SDL's silent dummy
// driver sees exactly the state a real device would. flush() then hands the
// frame's changes to SDL_mixer in one batch.
//
// A handle that is not alive (never made, destroyed, or freed by close()) is
// ignored: setters do nothing and getters answer as for a fresh voice with no
// clip. Voices work in the model even while the output is closed.
// Main thread only; the mixer thread is reached through flush() alone.
//
// The game's Engine owns one (Engine::audio()) and hands it to the components
// and the scene loading that use it. SDL_mixer is one per process: open one
// audio engine at a time.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ChannelSync.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/MixedFrames.h"
#include "platform/audio/VoiceState.h"

namespace pr {

class AudioEngine {
public:
    /// Closed: open() starts the output. Clips are decoded ahead on `workers`,
    /// which must outlive the engine.
    explicit AudioEngine(Workers& workers) : clips_(workers) {}
    /// close().
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Opens the output at 44100 Hz, mono, 16 bit. `silent` uses SDL's dummy
    /// driver (headless runs, tests). When a real device cannot be opened it
    /// falls back to the dummy driver and writes one error-log line. Returns
    /// false only if even the dummy driver cannot open. Opening an open engine
    /// does nothing and returns true.
    bool open(bool silent);
    /// Halts every sound and frees all voices, the mixer and SDL audio. The
    /// listener goes back to full volume, unpaused. Clips still held elsewhere
    /// stay, but no worker decodes any more and streams sound no more.
    void close();
    bool isOpen() const { return open_; }
    /// True on the dummy driver, whether asked for or fallen back to.
    bool isSilent() const { return silent_; }
    /// Sample frames per second of the output (44100 while closed).
    int rate() const { return rate_; }
    /// SDL id of the device the mixer plays through (0 when closed or unknown),
    /// for code that has to hold off the mixer callback (see MixerDevice.h).
    uint32_t deviceId() const { return device_; }

    /// Where this engine's clips are opened, decoded ahead and shared by file.
    ClipCache& clips() { return clips_; }

    /// A voice handle, opaque (use channel() for the mixer channel). A handle
    /// carries its slot's generation, so a stale handle to a freed voice does
    /// not reach the voice that took its slot.
    using Voice = int;
    /// Makes a voice on a mixer channel of its own (more channels are allocated as needed).
    Voice createVoice();
    /// Halts and frees the voice; unknown handles are ignored.
    void destroyVoice(Voice v);
    /// The mixer channel the voice plays on.
    static int channel(Voice v) { return v & kSlotMask; }

    /// Changing the clip of a playing voice stops it (its position belonged to the old clip).
    void setClip(Voice v, std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioClip> clip(Voice v) const;
    /// (Re)starts the clip from its first sample and counts a start; without a clip nothing happens.
    void play(Voice v);
    /// Stops and rewinds to 0, held or not.
    void stop(Voice v);
    /// Clamped to 0..1.
    void setVolume(Voice v, float volume);
    float volume(Voice v) const;
    /// Takes effect at once, also on a playing voice.
    void setLoop(Voice v, bool loop);
    bool loop(Voice v) const;
    /// A voice that ignores the listener volume plays at its own volume (the music).
    void setIgnoreListenerVolume(Voice v, bool ignore);
    bool ignoreListenerVolume(Voice v) const;
    /// A voice that ignores the listener pause is never held.
    void setIgnoreListenerPause(Voice v, bool ignore);
    bool ignoreListenerPause(Voice v) const;
    /// Started and not yet stopped or ended; true while held.
    bool isPlaying(Voice v) const;
    /// Playing but held by the listener pause: not moving on.
    bool isHeld(Voice v) const;
    /// Sample frames into the clip.
    int64_t position(Voice v) const;
    /// How many times play() started the voice.
    int starts(Voice v) const;

    /// Scales every voice that does not ignore it; clamped to 0..1.
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_; }
    /// Holds every playing voice that does not ignore the pause; a voice started
    /// meanwhile starts held at 0. Ending the pause lets them all play on.
    void setListenerPause(bool paused);
    bool listenerPaused() const { return listenerPaused_; }
    /// Holds the output below the mixer (a browser before its first touch,
    /// or a page in the background) or lets it go. While held nothing is
    /// mixed and no voice moves on, so what the game says is playing stays
    /// where the mixer is: music held from the first frame starts at its
    /// start, and loops started together stay together.
    void holdOutput(bool held);
    bool outputHeld() const { return outputHeld_; }
    /// The voice's volume times the listener volume, unless the voice ignores it.
    float effectiveVolume(Voice v) const;

    /// Moves every playing, unheld voice on by `seconds` of real (unscaled)
    /// time: looping voices wrap, others end at their clip's length.
    void advance(double seconds);
    /// Hands the changes since the last flush to SDL_mixer in one batch under
    /// the audio device lock, so voices started in the same frame start on the
    /// same output sample. Only the channels of voices that changed are
    /// looked at. The main loop calls it once a frame.
    void flush();

    /// What the mixer has played of each of the channels since it last started
    /// (see MixedFrames.h), read together; -1 for a channel never started.
    std::vector<int64_t> mixedFrames(const std::vector<int>& channels) const;

private:
    static constexpr int kSlotBits = 16;
    static constexpr int kSlotMask = (1 << kSlotBits) - 1;
    static constexpr int kGenerationMask = (1 << (31 - kSlotBits)) - 1;

    VoiceState* find(Voice v);
    const VoiceState* find(Voice v) const;
    bool heldByListener(const VoiceState& voice) const;
    float effectiveVolume(const VoiceState& voice) const;
    void ensureChannels(int count);
    void decodeClipsToStart();
    /// The voice's channel is looked at in the next flush.
    void touch(VoiceState& voice);
    void touchAll();
    void listPlaying(VoiceState& voice);
    /// A fresh voice in the slot, still on the lists it was on.
    void reset(VoiceState& voice);

    ClipCache clips_;
    MixedFrames mixed_;
    ChannelSync channels_{mixed_};
    std::vector<VoiceState> voices_;
    std::vector<int> changed_;  ///< slots of voices whose channel may need calls
    std::vector<int> playing_;  ///< slots of voices that may be playing
    int nextGeneration_ = 0;  ///< never reset, so handles from before a close() stay stale
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
    double frameCarry_ = 0.0;
    bool open_ = false;
    bool outputHeld_ = false;
    bool silent_ = false;
    int rate_ = 44100;
    uint32_t device_ = 0;
};

}  // namespace pr
