// When the game's sounds are in memory: the music streamed through the
// mixer's one music stream with the voice's rules, the other clips decoded
// ahead on workers or on first use, and the instrument loops decoded only
// around the music room, started together on their return.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Workers.h"
#include "support/WavWriter.h"
#include "support/scene/RealScene.h"

namespace fs = std::filesystem;

namespace pr::test {
namespace {

std::string formatCommand(const char* command, Vec2 at) {
    return std::string(command) + " " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + "\n";
}

const char* const kLoops[] = {"Guitar", "Piano", "Sittar", "Tabla", "Trable", "Trumpet"};

/// Waits (a bounded number of short sleeps) for the decoding workers.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 1000; ++i) {
        if (done()) return true;
        SDL_Delay(5);
    }
    return done();
}

std::string builtSound(const std::string& file) { return std::string(PLAYROOM_GENERATED_ASSETS) + "/sounds/" + file; }

class ClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine.open(true));
        dir = fs::temp_directory_path() / ("sound_loading_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
        Log::clearCaptured();
    }
    void TearDown() override {
        engine.close();
        fs::remove_all(dir);
    }
    std::string path(const std::string& file) const { return (dir / file).string(); }
    std::shared_ptr<AudioClip> streamOf(const std::string& name, int64_t frames) {
        EXPECT_TRUE(writeWav(path(name + ".wav"), frames));
        auto clip = engine.clips().stream(path(name + ".wav"));
        EXPECT_NE(clip, nullptr);
        return clip;
    }
    AudioEngine::Voice voiceWith(const std::shared_ptr<AudioClip>& clip) {
        AudioEngine::Voice v = engine.createVoice();
        engine.setClip(v, clip);
        return v;
    }
    pr::Workers workers;
    AudioEngine engine{workers};
    fs::path dir;
};

// The stream is the mixer's, not the channel's: every rule of the voice has
// to reach Mix_VolumeMusic and Mix_PauseMusic instead.
struct StreamCase {
    const char* name;
    float volume;
    float listenerVolume;
    bool listenerPaused;
    bool ignoreVolume;
    bool ignorePause;
    int mixerVolume;  // what the music stream is set to
    bool paused;      // the stream held by the listener pause
};

class StreamRules : public ClipTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(StreamRules, TheStreamFollowsItsVoice) {
    const StreamCase& c = GetParam();
    auto music = streamOf("Music", 44100);
    EXPECT_TRUE(music->streamed());
    EXPECT_EQ(music->bytes(), 0u);
    AudioEngine::Voice v = voiceWith(music);
    engine.setVolume(v, c.volume);
    engine.setIgnoreListenerVolume(v, c.ignoreVolume);
    engine.setIgnoreListenerPause(v, c.ignorePause);
    engine.setLoop(v, true);
    engine.setListenerVolume(c.listenerVolume);
    engine.setListenerPause(c.listenerPaused);
    engine.play(v);
    engine.flush();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_FALSE(Mix_Playing(AudioEngine::channel(v)));  // its channel stays free
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume);
    EXPECT_EQ(Mix_PausedMusic() == 1, c.paused);
    EXPECT_EQ(engine.isHeld(v), c.paused);

    // The rules hold for a stream already playing too.
    engine.setListenerPause(false);
    engine.setListenerVolume(1);
    engine.flush();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(c.volume * MIX_MAX_VOLUME));
    engine.setListenerPause(c.listenerPaused);
    engine.setListenerVolume(c.listenerVolume);
    engine.flush();
    EXPECT_EQ(Mix_VolumeMusic(-1), c.mixerVolume);
    EXPECT_EQ(Mix_PausedMusic() == 1, c.paused);

    engine.stop(v);
    engine.flush();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Music, StreamRules,
    ::testing::Values(StreamCase{"plain", 0.5f, 1, false, false, false, 64, false},
                      StreamCase{"listenerVolume", 1, 0.5f, false, false, false, 64, false},
                      StreamCase{"listenerVolumeIgnored", 0.5f, 0.25f, false, true, false, 64, false},
                      StreamCase{"listenerPause", 1, 1, true, false, false, 128, true},
                      StreamCase{"listenerPauseIgnored", 1, 1, true, false, true, 128, false},
                      StreamCase{"bothIgnored", 0.6f, 0, true, true, true, 77, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipTest, AStreamsLengthIsTheFilesAndItsVoiceLoopsAndEndsOnIt) {
    auto music = streamOf("Music", 22050);
    ASSERT_EQ(music->frames(), 22050);
    AudioEngine::Voice loop = voiceWith(music);
    engine.setLoop(loop, true);
    engine.play(loop);
    engine.flush();
    engine.advance(0.75);
    engine.flush();
    EXPECT_TRUE(engine.isPlaying(loop));
    EXPECT_EQ(engine.position(loop), 33075 - 22050);
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    engine.setLoop(loop, false);
    engine.advance(0.5);
    engine.flush();
    EXPECT_FALSE(engine.isPlaying(loop));
    EXPECT_EQ(engine.starts(loop), 1);
}

// The mixer's own count of what it played reaches the streamed voice too.
TEST_F(ClipTest, WhatTheMixerMixedOfTheStreamIsCountedForItsVoice) {
    auto music = streamOf("Music", 44100);
    AudioEngine::Voice v = voiceWith(music);
    const int channel = AudioEngine::channel(v);
    auto mixed = [&] { return engine.mixedFrames({channel}).at(0); };
    engine.setLoop(v, true);
    engine.play(v);
    engine.flush();
    // Growing: a count left on the channel by an earlier sound stays where it stopped.
    const int64_t first = mixed();
    EXPECT_TRUE(eventually([&] { return mixed() > std::max<int64_t>(first, 0); }));
}

// SDL_mixer has one music stream: the voice that starts it last owns it, and
// an older voice stopping or changing no longer reaches it.
TEST_F(ClipTest, TheLastVoiceToStreamOwnsTheStream) {
    auto first = streamOf("First", 44100), second = streamOf("Second", 44100);
    AudioEngine::Voice a = voiceWith(first), b = voiceWith(second);
    engine.setVolume(b, 0.25f);
    engine.play(a);
    engine.flush();
    engine.play(b);
    engine.flush();
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    engine.setVolume(a, 1);
    engine.stop(a);
    engine.flush();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    engine.destroyVoice(b);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(ClipTest, AStreamingVoiceGivenAClipOfSamplesLeavesTheStream) {
    auto music = streamOf("Music", 44100);
    ASSERT_TRUE(writeWav(path("Click.wav"), 4410));
    auto click = AudioClip::load(path("Click.wav"));
    AudioEngine::Voice v = voiceWith(music);
    engine.play(v);
    engine.flush();
    engine.setClip(v, click);
    engine.play(v);
    engine.flush();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(Mix_Playing(AudioEngine::channel(v)));
}

TEST_F(ClipTest, AnOggClipIsDecodedWhenPreparedOrFirstUsedAndCanBeGivenBack) {
    const int64_t wavFrames = AudioClip::load(builtSound("Click.wav"))->frames();
    for (bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "first use");
        auto clip = engine.clips().open(builtSound("Click.ogg"));
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->decoded());
        EXPECT_EQ(clip->bytes(), 0u);
        if (prepared) {
            clip->prepare();
            EXPECT_TRUE(eventually([&] { return clip->decoded(); }));
        }
        AudioEngine::Voice v = voiceWith(clip);
        engine.play(v);
        engine.flush();
        EXPECT_TRUE(Mix_Playing(AudioEngine::channel(v)));  // on the frame it was asked for
        EXPECT_EQ(clip->frames(), wavFrames);
        EXPECT_EQ(clip->bytes(), size_t(wavFrames) * 2);

        engine.stop(v);
        engine.flush();
        clip->release();
        EXPECT_FALSE(clip->decoded());
        EXPECT_EQ(clip->bytes(), 0u);
        EXPECT_EQ(clip->frames(), wavFrames);  // decoded again when asked
        engine.destroyVoice(v);
    }
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty());
}

// SDL_mixer's decoders go with the mixer: closing frees the readers of the
// streams still held, which keep their length but sound no more.
TEST_F(ClipTest, ClosingSilencesTheStreamsStillHeld) {
    auto music = streamOf("Music", 22050);
    streamOf("Dropped", 22050);  // let go at once: nothing of it is left to free
    engine.play(voiceWith(music));
    engine.flush();
    ASSERT_NE(music->music(), nullptr);
    engine.close();
    EXPECT_EQ(music->music(), nullptr);
    EXPECT_EQ(music->frames(), 22050);

    ASSERT_TRUE(engine.open(true));
    engine.play(voiceWith(music));
    engine.flush();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// SDL_mixer keeps its post-mix callback when it closes: an engine that counted
// a stream takes it off as it closes, or the next engine's mixer goes on
// calling into the counts of one that has gone (the address-checked build
// stops on that read).
TEST_F(ClipTest, AnEngineGoneLeavesTheMixerNothingToCallIntoIt) {
    engine.close();
    ASSERT_TRUE(writeWav(path("Music.wav"), 44100));
    {
        auto first = std::make_unique<AudioEngine>(workers);
        ASSERT_TRUE(first->open(true));
        auto music = first->clips().stream(path("Music.wav"));
        ASSERT_NE(music, nullptr);
        const AudioEngine::Voice v = first->createVoice();
        first->setClip(v, music);
        first->play(v);
        first->flush();
        ASSERT_TRUE(eventually([&] { return first->mixedFrames({AudioEngine::channel(v)}).at(0) > 0; }));
    }
    ASSERT_TRUE(engine.open(true));
    ASSERT_TRUE(writeWav(path("Hum.wav"), 44100));
    const AudioEngine::Voice v = voiceWith(AudioClip::load(path("Hum.wav")));
    engine.setLoop(v, true);
    engine.play(v);
    engine.flush();
    // Several mixer callbacks of the new output, each ending in its post-mix.
    EXPECT_TRUE(eventually([&] { return engine.mixedFrames({AudioEngine::channel(v)}).at(0) > 8192; }));
}

std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

/// Where each "OggS" page of `bytes` starts.
std::vector<size_t> pageStarts(const std::string& bytes) {
    std::vector<size_t> at;
    for (size_t p = bytes.find("OggS"); p != std::string::npos; p = bytes.find("OggS", p + 1)) at.push_back(p);
    return at;
}

// Decoded on a worker, which ends when the queue is empty: under the leak
// checker this also shows that the worker's error text is freed with it.
TEST_F(ClipTest, AnOggClipDamagedPastItsHeaderPlaysAsSilenceWithOneErrorLine) {
    std::string bytes = fileBytes(builtSound("Click.ogg"));
    const std::string lastPage = bytes.substr(pageStarts(bytes).back());
    bytes.resize(200);  // the identification header, then garbage, then a whole last page
    std::ofstream(path("Damaged.ogg"), std::ios::binary) << bytes << std::string(3000, '\x5a') << lastPage;
    auto clip = engine.clips().open(path("Damaged.ogg"));
    ASSERT_NE(clip, nullptr);
    clip->prepare();
    EXPECT_EQ(clip->frames(), engine.rate() / 2);
    clip->chunk();
    const auto lines = Log::lines(LogLevel::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path("Damaged.ogg")), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("it plays as silence"), std::string::npos) << lines[0];
}

// A file cut short decodes without an error, to a shorter sound: it is
// refused as it is opened, as a damaged one is, and a whole file is not.
TEST_F(ClipTest, AnOggFileCutShortIsRefusedWithItsReason) {
    const std::string whole = fileBytes(builtSound("Guitar.ogg"));
    const std::vector<size_t> pages = pageStarts(whole);
    ASSERT_GT(pages.size(), 3u);
    struct Case {
        const char* label;
        std::string bytes;
        bool refused;
    };
    const Case cases[] = {
        {"whole", whole, false},
        {"cut in half", whole.substr(0, whole.size() / 2), true},
        {"the last page missing", whole.substr(0, pages.back()), true},
        {"one byte short", whole.substr(0, whole.size() - 1), true},
        {"the headers alone", whole.substr(0, pages[2]), true},
        {"a stray byte after the end", whole + "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::ofstream(path("Cut.ogg"), std::ios::binary | std::ios::trunc) << c.bytes;
        std::string problem;
        auto clip = engine.clips().open(path("Cut.ogg"), &problem);
        EXPECT_EQ(clip == nullptr, c.refused);
        EXPECT_EQ(problem, c.refused ? "the Ogg stream is cut short: its last page is missing" : "");
        if (clip) EXPECT_EQ(clip->frames(), AudioClip::load(builtSound("Guitar.wav"))->frames());
    }
    EXPECT_TRUE(Log::lines(LogLevel::Error).empty());
}

// The game's own registry on its own scenes.
class RegistryLoading : public RealSceneTest {
protected:
    AudioManager& reg() { return *AudioManager::instance; }
    const Sound& entry(const std::string& name) {
        for (const Sound& s : reg().sounds)
            if (s.name == name) return s;
        throw std::runtime_error("no sound " + name);
    }
    bool loopsDecoded(bool decoded) {
        for (const char* name : kLoops)
            if (entry(name).clip->decoded() != decoded) return false;
        return true;
    }
    void frames(int n) { engine->runFrames(n); }
};

TEST_F(RegistryLoading, TheMenuStreamsTheMusicAndDecodesEveryOtherSoundButTheLoops) {
    open("MainMenu");
    const Sound& music = reg().sounds.at(0);
    EXPECT_TRUE(music.clip->streamed());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(music.source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);  // no channel plays the music
    EXPECT_TRUE(eventually([&] {
        for (size_t i = 1; i < reg().sounds.size(); ++i) {
            const Sound& s = reg().sounds[i];
            if (s.scenes.empty() != s.clip->decoded()) return false;
        }
        return true;
    }));
    EXPECT_TRUE(loopsDecoded(false));
    for (const char* name : kLoops) EXPECT_EQ(entry(name).scenes, std::vector<std::string>{"Level_5"}) << name;

    // The menu loaded again keeps the one registry and its one stream.
    AudioManager* first = &reg();
    engine->scenes().loadScene(1);
    frames(2);
    engine->scenes().loadScene(0);
    frames(2);
    EXPECT_EQ(&reg(), first);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(reg().sounds.at(0).source->starts(), 1);
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(RegistryLoading, ASoundPlaysOnTheFrameItIsAskedForEvenBeforeTheWorkersReachIt) {
    open("MainMenu");
    int playing = 0;
    for (const char* name : {"Click", "Female3", "Swing"}) {
        SCOPED_TRACE(name);
        const Sound& s = entry(name);
        s.clip->release();  // as if the workers had not got to it yet
        ASSERT_FALSE(s.clip->decoded());
        reg().Play(name);
        frames(1);
        EXPECT_TRUE(s.source->isPlaying());
        EXPECT_EQ(Mix_Playing(-1), ++playing);  // its mixer channel sounds
        EXPECT_TRUE(s.clip->decoded());
    }
}

// The music room's tile held down reads the room ahead: the six loops decode
// while the finger is on it, and the room starts them together. A press
// taken back (the finger slides off) gives them back.
TEST_F(RegistryLoading, TheLoopsDecodeWhileTheMusicRoomsTileIsHeldAndStartTogether) {
    open("MainMenu");
    const Vec2 tile = screenCentre("Canvas/Levels/Level5");
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        EXPECT_TRUE(eventually([&] { return loopsDecoded(false); }));
        run(formatCommand("down", tile) + "frames 2\n");
        EXPECT_TRUE(eventually([&] { return loopsDecoded(true); })) << "held, the room was not read ahead";
        ASSERT_EQ(engine->scenes().activeSceneName(), "MainMenu");
        run(formatCommand("up", tile) + "frames 2\n");
        ASSERT_EQ(engine->scenes().activeSceneName(), "Level_5");
        const int64_t at = entry(kLoops[0]).source->position();
        EXPECT_GT(at, 0);
        for (const char* name : kLoops) {
            const Sound& s = entry(name);
            EXPECT_TRUE(s.source->isPlaying()) << name;
            EXPECT_EQ(s.source->position(), at) << name;
            EXPECT_EQ(s.clip->frames(), 423360) << name;
        }
        // Home: every sound but the music stops, the loops' samples go.
        liftCurtain();
        run("tap Canvas/Home\nframes 3\n");
        ASSERT_EQ(engine->scenes().activeSceneName(), "MainMenu");
        EXPECT_TRUE(loopsDecoded(false));
    }
    run(formatCommand("down", tile) + "frames 2\n");
    EXPECT_TRUE(eventually([&] { return loopsDecoded(true); }));
    run(formatCommand("move", screenCentre("Canvas/Play")) + formatCommand("up", screenCentre("Canvas/Play")) +
        "frames 2\n");
    EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
    EXPECT_TRUE(loopsDecoded(false)) << "a press taken back kept the loops";
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

TEST_F(RegistryLoading, LoopsStillPlayingAreKeptUntilTheyStop) {
    open("Level_5");
    ASSERT_TRUE(loopsDecoded(true));
    engine->scenes().loadScene(1);  // not through Home: nothing stops the loops
    frames(2);
    EXPECT_TRUE(loopsDecoded(true));
    for (const char* name : kLoops) EXPECT_TRUE(entry(name).source->isPlaying()) << name;
    reg().KillAllSounds();
    engine->scenes().loadScene(2);
    frames(2);
    EXPECT_TRUE(loopsDecoded(false));
}

}  // namespace
}  // namespace pr::test
