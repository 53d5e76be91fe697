// The audio engine against the real SDL_mixer on SDL's dummy driver: the
// model's state, and what the mixer channels were really told.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/WavWriter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Workers.h"
#include "platform/audio/detail/MixerDevice.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using pr::AudioEngine;

namespace {

// The mixer runs on a thread of its own in real time, so a wait for it needs an upper bound, or a
// test that should fail would hang.
constexpr int kWaitLimitMs = 3000;

/// Frames the mixer has fed one channel, counted on the audio thread.
struct FedFrames {
    // Atomic because the audio thread adds to it while the test thread reads it.
    std::atomic<int64_t> frames{0};
    // Stays -1 until an effect is really registered, which tells the destructor whether there is
    // one to take off.
    int channel = -1;
    int bytesPerFrame = 2;

    // Has the signature SDL_mixer asks of an effect. The sample buffer is left as it is, so
    // counting does not change the sound. The length comes in bytes: 4096 bytes of 16-bit stereo
    // at 4 bytes a frame are 1024 frames.
    static void count(int, void*, int bytes, void* self) {
        auto* fed = static_cast<FedFrames*>(self);
        fed->frames += bytes / fed->bytesPerFrame;
    }
    // Attach before the voice starts, or its first frames go uncounted. SDL_mixer takes a
    // channel's effects off when its sound ends or is halted, so the count stops there as well.
    void attach(int ch) {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
        // The low byte of an SDL audio format is its bits per sample: 16 bits are 2 bytes, times 2
        // channels makes 4. It must be set before the effect is registered, since the audio thread
        // may call count at once.
        bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
        ASSERT_NE(Mix_RegisterEffect(ch, count, nullptr, this), 0);
        channel = ch;
    }
    // The mixer thread goes on calling the effect until it is taken off.
    ~FedFrames() {
        // A FedFrames local to a test is destroyed before TearDown closes the engine, so the mixer
        // is still open here.
        if (channel >= 0) Mix_UnregisterAllEffects(channel);
    }
};

/// Lets the dummy device run until `done` holds (checked under the device
/// lock); false if it never does.
bool runMixerUntil(uint32_t device, const std::function<bool()>& done) {
    // Counts only the time slept, in steps of 5 ms. The condition is tested before the first
    // sleep, so one that holds already returns at once.
    for (int waited = 0; waited < kWaitLimitMs; waited += 5) {
        {
            // The inner block lets the lock go before the sleep. Held through it, the lock would
            // keep the mixer from running and the condition could never come true.
            pr::AudioDeviceLock lock(device);
            if (done()) return true;
        }
        SDL_Delay(5);
    }
    return false;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.open(true));
        // The tests run on the silent device: it plays nothing aloud, but its mixer still runs and
        // feeds the channels.
        ASSERT_TRUE(engine.isSilent());
        // The process id keeps test processes running side by side out of each other's files.
        dir = fs::temp_directory_path() / ("audio_engine_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
        // Several tests count the errors logged, so what opening the device may have written must
        // not be among them.
        pr::Log::clearCaptured();
    }
    void TearDown() override {
        engine.close();
        fs::remove_all(dir);
    }

    std::string path(const std::string& file) const { return (dir / file).string(); }

    // The frames are counted at the file's own rate. At another rate than the mixer's, the loaded
    // clip has a different number of them.
    std::shared_ptr<pr::AudioClip> makeClip(const std::string& name, int64_t frames, pr::test::WavFormat format = {}) {
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. A caller may therefore get a null clip.
        EXPECT_TRUE(pr::test::writeWav(path(name + ".wav"), frames, format));
        auto clip = pr::AudioClip::load(path(name + ".wav"));
        EXPECT_NE(clip, nullptr);
        return clip;
    }

    AudioEngine::Voice voiceWith(const std::shared_ptr<pr::AudioClip>& clip) {
        const AudioEngine::Voice v = engine.createVoice();
        engine.setClip(v, clip);
        return v;
    }

    // The engine advances in seconds but reports positions in frames, and this turns one into the
    // other at the mixer's rate: 441 frames at 44100 Hz are 0.01 s.
    double secondsOf(int64_t frames) const { return static_cast<double>(frames) / engine.rate(); }

    // Declared before the engine, which takes it in its constructor: members are destroyed in
    // reverse order, so the workers outlive the engine.
    pr::Workers workers;
    AudioEngine engine{workers};
    fs::path dir;
};

TEST_F(AudioEngineTest, DeviceThatCannotOpenFallsBackToSilenceWithOneError) {
    // SetUp has opened the engine already, and an open engine would not try the driver set below.
    engine.close();
    // Copied into a string, because the pointer getenv returns may no longer hold after setenv.
    const std::string driver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    pr::Log::clearCaptured();
    const bool opened = engine.open(false);
    // The engine is open by now, on its silent fallback, so this call succeeds without trying the
    // driver again or logging a second error.
    const bool openedAgain = engine.open(false);
    // Put back before the checks, because later tests in the same process open their device by
    // this variable.
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(openedAgain);
    EXPECT_TRUE(engine.isOpen());
    EXPECT_TRUE(engine.isSilent());
    EXPECT_EQ(engine.rate(), 44100);
    // The fallback is a real device with an id, so locking it and waiting for its mixer work as
    // usual.
    EXPECT_NE(engine.deviceId(), 0u);
    EXPECT_EQ(pr::Log::lines(pr::LogLevel::Error).size(), 1u);
}

TEST_F(AudioEngineTest, ClipsLoadAtTheMixerRateAndNameTheirFile) {
    auto stereo = makeClip("Click", 4410);
    auto monoHalfRate = makeClip("Pop", 1000, {22050, 1});
    // Stops the test here if a clip is missing, as the lines below dereference both.
    ASSERT_TRUE(stereo && monoHalfRate);
    EXPECT_EQ(stereo->name(), "Click");
    EXPECT_EQ(stereo->frames(), 4410);
    EXPECT_DOUBLE_EQ(stereo->seconds(), 0.1);
    // 1000 frames at 22050 Hz last as long as 2000 at the mixer's 44100 Hz.
    EXPECT_EQ(monoHalfRate->frames(), 2000);
}

TEST_F(AudioEngineTest, ClipThatCannotLoadIsNullWithOneErrorNamingTheFile) {
    {
        // The block closes the file, and so writes it out, before anything tries to load it.
        std::ofstream garbage(path("Garbage.wav"), std::ios::binary);
        garbage << "RIFF but really nothing a mixer could ever play";
    }
    struct Case {
        std::string file;
        bool closeFirst;
    };
    // The case that closes the engine comes last, since nothing opens it again within the test.
    // Even then a load must give null and one error.
    for (const Case& c : {Case{"Missing.wav", false}, Case{"Garbage.wav", false}, Case{"Garbage.wav", true}}) {
        SCOPED_TRACE(c.file + (c.closeFirst ? " (engine closed)" : ""));
        if (c.closeFirst) engine.close();
        pr::Log::clearCaptured();
        EXPECT_EQ(pr::AudioClip::load(path(c.file)), nullptr);
        const auto errors = pr::Log::lines(pr::LogLevel::Error);
        // Must be an ASSERT, as the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path(c.file)), std::string::npos) << errors[0];
    }
}

TEST_F(AudioEngineTest, VoicesGetChannelsOfTheirOwnAndDeadHandlesAreIgnored) {
    auto clip = makeClip("Tick", 1000);
    std::vector<AudioEngine::Voice> voices;
    // SDL_mixer starts out with 8 channels, so 20 voices make the engine ask for more.
    for (int i = 0; i < 20; ++i) voices.push_back(voiceWith(clip));
    // An argument of -1 changes nothing and returns how many channels there are.
    EXPECT_GE(Mix_AllocateChannels(-1), 20);
    for (size_t i = 1; i < voices.size(); ++i) EXPECT_NE(engine.channel(voices[i]), engine.channel(voices[i - 1]));

    const AudioEngine::Voice gone = voices.back();
    engine.play(gone);
    engine.flush();
    engine.destroyVoice(gone);
    // No flush comes between, so destroying the voice itself has to halt the channel. The channel
    // number can still be asked of the dead handle.
    EXPECT_EQ(Mix_Playing(engine.channel(gone)), 0);

    // The next voice takes the freed channel; the stale handle must not reach it.
    const AudioEngine::Voice taker = voiceWith(clip);
    EXPECT_EQ(engine.channel(taker), engine.channel(gone));
    // All three calls must do nothing. If one reached the new voice in the same slot, that voice
    // would be playing, at volume 0.25 or without its clip, which the checks below rule out.
    engine.play(gone);
    engine.setVolume(gone, 0.25f);
    engine.destroyVoice(gone);
    EXPECT_FALSE(engine.isPlaying(gone));
    EXPECT_EQ(engine.clip(gone), nullptr);
    EXPECT_FALSE(engine.isPlaying(taker));
    EXPECT_EQ(engine.clip(taker), clip);
    EXPECT_FLOAT_EQ(engine.volume(taker), 1.0f);
}

TEST_F(AudioEngineTest, PlayRestartsFromZeroAndStopRewinds) {
    auto clip = makeClip("Boing", 10000);
    const AudioEngine::Voice v = voiceWith(clip);
    const AudioEngine::Voice silent = engine.createVoice();

    engine.play(v);
    // Nothing is flushed in this test, so the positions come from the engine's own model and not
    // from the mixer.
    engine.advance(secondsOf(3000));
    EXPECT_EQ(engine.position(v), 3000);
    engine.play(v);
    EXPECT_TRUE(engine.isPlaying(v));
    EXPECT_EQ(engine.position(v), 0);
    // Each play of a voice with a clip counts as a start, a restart included. The stop further
    // down leaves the count at 2.
    EXPECT_EQ(engine.starts(v), 2);

    engine.advance(secondsOf(500));
    engine.stop(v);
    EXPECT_FALSE(engine.isPlaying(v));
    EXPECT_EQ(engine.position(v), 0);
    EXPECT_EQ(engine.starts(v), 2);

    engine.play(silent);  // no clip: nothing starts, nothing is counted
    EXPECT_FALSE(engine.isPlaying(silent));
    EXPECT_EQ(engine.starts(silent), 0);
}

TEST_F(AudioEngineTest, AdvanceWrapsLoopsAndEndsOneShotsInWholeFrames) {
    auto clip = makeClip("Whoosh", 1000);
    const AudioEngine::Voice looped = voiceWith(clip);
    const AudioEngine::Voice oneShot = voiceWith(clip);
    engine.setLoop(looped, true);
    engine.play(looped);
    engine.play(oneShot);

    // One frame short of the end, so the one-shot must still be playing at its last frame.
    engine.advance(secondsOf(999));
    EXPECT_TRUE(engine.isPlaying(oneShot));
    EXPECT_EQ(engine.position(oneShot), 999);

    // Frame-sized steps that are not whole samples add up exactly.
    for (int i = 0; i < 10; ++i) engine.advance(secondsOf(100) + 0.25 / engine.rate());
    EXPECT_TRUE(engine.isPlaying(looped));
    // Ten steps of 100.25 frames make 1002.5, and with the 999 before them 2001.5, so the loop
    // stands at frame 1 of its third pass. Dropping the quarter frame at each step would give 999
    // instead.
    EXPECT_EQ(engine.position(looped), (999 + 1002) % 1000);
    // The first of the ten steps takes the one-shot past its 1000 frames. It ends there and
    // rewinds to 0 instead of wrapping.
    EXPECT_FALSE(engine.isPlaying(oneShot));
    EXPECT_EQ(engine.position(oneShot), 0);
}

TEST_F(AudioEngineTest, LoopSwitchedOnWhilePlayingKeepsTheRealChannelGoing) {
    auto clip = makeClip("Hum", 2048);
    const AudioEngine::Voice turnedLooping = voiceWith(clip);
    const AudioEngine::Voice oneShot = voiceWith(clip);
    engine.play(turnedLooping);
    engine.play(oneShot);
    // Hands both channels to the mixer as one-shots, so the loop set below has to reach a channel
    // that is already running.
    engine.flush();

    engine.setLoop(turnedLooping, true);
    engine.advance(secondsOf(2048 + 10));
    EXPECT_TRUE(engine.isPlaying(turnedLooping));
    // 2058 frames into a clip of 2048 wraps to 10.
    EXPECT_EQ(engine.position(turnedLooping), 10);
    engine.flush();

    // Both channels started as one-shots in one batch; only the one whose loop
    // flag went on may outlive the other.
    const int a = engine.channel(turnedLooping);
    const int b = engine.channel(oneShot);
    bool loopedOutlived = false;
    ASSERT_TRUE(runMixerUntil(engine.deviceId(), [&] {
        // Read under the same lock as the one-shot's state, so both belong to one moment. The last
        // value kept is the one from when the one-shot was found finished.
        loopedOutlived = Mix_Playing(a) == 1;
        return Mix_Playing(b) == 0;
    }));
    EXPECT_TRUE(loopedOutlived);
}

TEST_F(AudioEngineTest, ListenerPauseHoldsPlayingVoicesButSparesTheOneIgnoringIt) {
    auto clip = makeClip("Song", 100000);
    const AudioEngine::Voice sound = voiceWith(clip);
    const AudioEngine::Voice music = voiceWith(clip);
    engine.setIgnoreListenerPause(music, true);
    engine.play(sound);
    engine.play(music);
    // Starts both channels before the pause, so that the pause has to act on running ones.
    // Starting under a pause has a test of its own.
    engine.flush();
    engine.advance(secondsOf(1000));

    engine.setListenerPause(true);
    engine.flush();
    // A held voice still counts as playing; being held is a separate state on top of it.
    EXPECT_TRUE(engine.isPlaying(sound));
    EXPECT_TRUE(engine.isHeld(sound));
    EXPECT_FALSE(engine.isHeld(music));
    EXPECT_EQ(Mix_Paused(engine.channel(sound)), 1);
    EXPECT_EQ(Mix_Paused(engine.channel(music)), 0);
    engine.advance(secondsOf(500));
    // Only the voice that ignores the pause gains the 500 frames. When the pause ends, the other
    // goes on from 1000 and not from where it would have been.
    EXPECT_EQ(engine.position(sound), 1000);
    EXPECT_EQ(engine.position(music), 1500);

    engine.setListenerPause(false);
    engine.flush();
    EXPECT_FALSE(engine.isHeld(sound));
    EXPECT_EQ(Mix_Paused(engine.channel(sound)), 0);
    EXPECT_EQ(Mix_Playing(engine.channel(sound)), 1);
    engine.advance(secondsOf(500));
    EXPECT_EQ(engine.position(sound), 1500);
}

// A held output (a browser page before its first touch, or in the
// background) mixes nothing, so no voice moves on either, the one that
// ignores the listener's pause included: when the output is let go, music
// started while held plays from its start and loops started together are
// still together.
TEST_F(AudioEngineTest, AHeldOutputHoldsEveryVoiceWhereTheMixerIs) {
    auto clip = makeClip("Song", 100000);
    const AudioEngine::Voice music = voiceWith(clip);
    const AudioEngine::Voice loop = voiceWith(clip);
    engine.setIgnoreListenerPause(music, true);
    // Held before the voices start, so their channels are set up while the mixer stands still.
    engine.holdOutput(true);
    engine.play(music);
    engine.play(loop);
    engine.flush();
    engine.advance(secondsOf(4000));
    EXPECT_TRUE(engine.outputHeld());
    // The device as a whole is paused, not the single channels, which is why ignoring the
    // listener's pause does not help the music here.
    EXPECT_EQ(SDL_GetAudioDeviceStatus(engine.deviceId()), SDL_AUDIO_PAUSED);
    EXPECT_EQ(engine.position(music), 0);
    EXPECT_EQ(engine.position(loop), 0);

    engine.holdOutput(false);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(engine.deviceId()), SDL_AUDIO_PLAYING);
    engine.advance(secondsOf(700));
    // 700 and not 4700: the time that passed under the hold is not made up for.
    EXPECT_EQ(engine.position(music), 700);
    EXPECT_EQ(engine.position(loop), 700);
}

TEST_F(AudioEngineTest, VoiceStartedUnderPauseIsHeldAtZeroAndPlaysAfter) {
    auto clip = makeClip("Chime", 100000);
    const AudioEngine::Voice v = voiceWith(clip);
    FedFrames fed;
    // Attached before the voice plays, so that even a single frame let through under the pause
    // would be counted.
    fed.attach(engine.channel(v));

    engine.setListenerPause(true);
    engine.play(v);
    engine.flush();
    EXPECT_TRUE(engine.isPlaying(v));
    EXPECT_TRUE(engine.isHeld(v));
    engine.advance(secondsOf(700));
    EXPECT_EQ(engine.position(v), 0);
    // SDL_mixer reports paused channels as playing too, so this shows that the channel was really
    // started and only waits.
    EXPECT_EQ(Mix_Playing(engine.channel(v)), 1);
    SDL_Delay(100);  // several mixer callbacks: none may feed the held channel
    EXPECT_EQ(fed.frames.load(), 0);

    engine.setListenerPause(false);
    engine.flush();
    engine.advance(secondsOf(700));
    EXPECT_EQ(engine.position(v), 700);
    // The model's position above does not prove that sound came out, so this waits until the real
    // mixer has fed the channel.
    EXPECT_TRUE(runMixerUntil(engine.deviceId(), [&] { return fed.frames.load() > 0; }));

    // No flush follows, so the answers below come from the model alone, the moment the voice is
    // stopped.
    engine.setListenerPause(true);
    engine.stop(v);  // stopping a held voice leaves it neither playing nor held
    EXPECT_FALSE(engine.isPlaying(v));
    EXPECT_FALSE(engine.isHeld(v));
}

TEST_F(AudioEngineTest, ListenerVolumeScalesAllButTheVoiceIgnoringIt) {
    auto clip = makeClip("Beat", 1000);
    const AudioEngine::Voice sound = voiceWith(clip);
    const AudioEngine::Voice music = voiceWith(clip);
    engine.setIgnoreListenerVolume(music, true);
    struct Case {
        float listener, sound, music;
        float expectedListener, expectedSound, expectedMusic;
    };
    // A voice's effective volume is the listener's times its own, as in 0.5 * 0.7 = 0.35, unless
    // it ignores the listener and keeps its own.
    const Case cases[] = {
        {0.0f, 1.0f, 0.8f, 0.0f, 0.0f, 0.8f},
        {0.5f, 0.7f, 0.3f, 0.5f, 0.35f, 0.3f},
        {-1.0f, 1.5f, 2.0f, 0.0f, 0.0f, 1.0f},  // everything clamps to 0..1
        {1.0f, 0.2f, 0.6f, 1.0f, 0.2f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("listener " + std::to_string(c.listener));
        engine.setListenerVolume(c.listener);
        engine.setVolume(sound, c.sound);
        engine.setVolume(music, c.music);
        engine.flush();
        EXPECT_FLOAT_EQ(engine.listenerVolume(), c.expectedListener);
        EXPECT_FLOAT_EQ(engine.effectiveVolume(sound), c.expectedSound);
        EXPECT_FLOAT_EQ(engine.effectiveVolume(music), c.expectedMusic);
        // Asking with -1 reads the volume without changing it. SDL_mixer's scale ends at 128, so
        // 0.35 gives 44.8, rounded to 45.
        EXPECT_EQ(Mix_Volume(engine.channel(sound), -1), std::lround(c.expectedSound * MIX_MAX_VOLUME));
        EXPECT_EQ(Mix_Volume(engine.channel(music), -1), std::lround(c.expectedMusic * MIX_MAX_VOLUME));
    }
}

TEST_F(AudioEngineTest, EveryKindOfChangeReachesItsChannelAtTheNextFlush) {
    // The hand-over looks only at voices that changed: each kind of change must
    // mark the voices it affects, or their channels keep sounding as before.
    auto clip = makeClip("Tone", 88200);
    auto other = makeClip("Other", 88200);
    struct Case {
        const char* label;
        std::function<void(AudioEngine& e, AudioEngine::Voice a)> change;
    };
    const Case cases[] = {
        {"voiceVolume", [](AudioEngine& e, AudioEngine::Voice a) { e.setVolume(a, 0.3f); }},
        {"listenerVolume", [](AudioEngine& e, AudioEngine::Voice) { e.setListenerVolume(0.5f); }},
        {"ignoreListenerVolume", [](AudioEngine& e, AudioEngine::Voice a) {
             // The listener's volume is flushed on its own first. Otherwise the mark it leaves on
             // the voice would carry the second change along and hide that this one made none.
             e.setListenerVolume(0.25f);
             e.flush();
             e.setIgnoreListenerVolume(a, true);
         }},
        {"listenerPause", [](AudioEngine& e, AudioEngine::Voice) { e.setListenerPause(true); }},
        {"ignoreListenerPause", [](AudioEngine& e, AudioEngine::Voice a) {
             // Flushed first for the same reason: only the switch to ignoring the pause may still
             // be waiting at the final flush.
             e.setListenerPause(true);
             e.flush();
             e.setIgnoreListenerPause(a, true);
         }},
        {"stopped", [](AudioEngine& e, AudioEngine::Voice a) { e.stop(a); }},
        {"clipChanged", [&](AudioEngine& e, AudioEngine::Voice a) { e.setClip(a, other); }},
        {"restarted", [](AudioEngine& e, AudioEngine::Voice a) {
             // Stopped and flushed first, so that the play has to start a channel that the mixer
             // has already halted.
             e.stop(a);
             e.flush();
             e.play(a);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Voice b is never changed directly. Changes to the listener must reach it too, and
        // changes to a must leave it in step with its own state.
        const AudioEngine::Voice a = voiceWith(clip), b = voiceWith(clip);
        engine.play(a);
        engine.play(b);
        // Leaves both voices with nothing to hand over, so that what the next flush passes on
        // comes from the change alone.
        engine.flush();
        c.change(engine, a);
        engine.flush();
        for (AudioEngine::Voice v : {a, b}) {
            int ch = engine.channel(v);
            EXPECT_EQ(Mix_Volume(ch, -1), std::lround(engine.effectiveVolume(v) * MIX_MAX_VOLUME));
            // The check is that channel and model agree, whatever the change does to playing. It
            // does not lay down whether a voice plays on after its clip is swapped.
            EXPECT_EQ(Mix_Playing(ch) == 1, engine.isPlaying(v));
            if (engine.isPlaying(v)) EXPECT_EQ(Mix_Paused(ch) == 1, engine.isHeld(v));
        }
        engine.destroyVoice(a);
        engine.destroyVoice(b);
        // The listener's settings belong to the engine and not to a voice, so they would carry
        // over into the next case.
        engine.setListenerVolume(1);
        engine.setListenerPause(false);
        engine.flush();
    }
}

TEST_F(AudioEngineTest, AVoiceMadeInAFreedSlotMovesOnOnceAFrame) {
    auto clip = makeClip("Long", 88200);
    const AudioEngine::Voice gone = voiceWith(clip);
    engine.play(gone);
    // Destroyed while it is still playing, with no flush between, so the engine has to drop it
    // from its playing voices here.
    engine.destroyVoice(gone);
    const AudioEngine::Voice v = voiceWith(clip);  // takes the freed slot
    ASSERT_EQ(engine.channel(v), engine.channel(gone));
    engine.play(v);
    engine.advance(secondsOf(441));
    // If the destroyed voice still moved the slot along as well, the position would be 882.
    EXPECT_EQ(engine.position(v), 441);
}

TEST_F(AudioEngineTest, LoopsStartedInOneFrameStartOnTheSameSample) {
    // Different lengths, so channels that did not loop would be fed different totals.
    auto shortClip = makeClip("Drum", 1500);
    auto longClip = makeClip("Bass", 2600);
    const AudioEngine::Voice a = voiceWith(shortClip);
    const AudioEngine::Voice b = voiceWith(longClip);
    FedFrames fedA, fedB;
    // Each channel gets its own counter, attached before the voices play, so both counts begin
    // with the first frame fed.
    fedA.attach(engine.channel(a));
    fedB.attach(engine.channel(b));

    // Play first, loop on afterwards in the same frame: the channels start looped.
    engine.play(a);
    engine.play(b);
    engine.setLoop(a, true);
    engine.setLoop(b, true);
    // The single flush hands over both starts together, and with the loop flag already set.
    engine.flush();

    // 4 * 2600 = 10400 frames, about a quarter of a second and far within the wait limit. The
    // short clip goes round almost seven times by then, the long one four times.
    const int64_t enough = 4 * longClip->frames();
    ASSERT_TRUE(runMixerUntil(engine.deviceId(), [&] { return fedA.frames.load() > enough; }));
    // Held to the end of the test, so no mixer callback falls between the reads below. It is
    // declared after the counters and so let go before they take their effects off.
    pr::AudioDeviceLock lock(engine.deviceId());
    // Read again under the lock, because the mixer may have run since the wait returned.
    const int64_t fedSoFar = fedA.frames.load();
    EXPECT_EQ(fedB.frames.load(), fedSoFar);
    SDL_Delay(80);  // the lock is the mixer's: nothing is fed while it is held
    EXPECT_EQ(fedA.frames.load(), fedSoFar);
}

}  // namespace
