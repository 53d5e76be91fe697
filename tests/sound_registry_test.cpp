// The sound registry: lookup by exact name, its two not-found lines, the
// music's exemption from the listener, the surviving first copy, and the
// cue buttons that play through it.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/SoundProvider.h"
#include "platform/audio/AudioEngine.h"
#include "platform/device/Device.h"
#include "platform/scene/Registry.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Starts the engine on a two-scene game: index 0 is the menu with the registry and the cue object,
// index 1 an empty scene to leave to. The tests address entries by their position in menu(): 0
// Music, 1 Click, 2 Fx, 3 the second Click, 4 Loop, so reordering that list changes what every
// src(i) means.
class SoundRegistryTest : public EngineTest {
protected:
    // An empty name stays empty in the entry, but its clip is made under "blank", so the file
    // still has a name.
    json entry(const std::string& name, float volum = 1, bool loop = false, bool awake = false) {
        return {{"name", name}, {"clip", sound(name.empty() ? "blank" : name)},
                {"volum", volum}, {"loop", loop}, {"playOnAwake", awake}};
    }
    json menu() {
        // Music alone has loop and playOnAwake set. The two Clicks differ in volume, 1 and 0.25,
        // and Loop is deliberately not marked as looping, so that looping can only come from
        // PlayLoop.
        json sounds = json::array({entry("Music", 0.6f, true, true), entry("Click"), entry("Fx", 0.5f),
                                   entry("Click", 0.25f), entry("Loop")});
        return scene("menu", json::array({obj("Registry", {{"components", {{{"type", "AudioManager"},
                                                                             {"sounds", sounds}}}}}),
                                          obj("Cues", {{"components", {{{"type", "SoundProvider"}}}}})}));
    }
    void SetUp() override {
        EngineTest::SetUp();
        start({menu(), scene("play", json::array())});
    }
    // Reads the instance afresh on each call, so after a scene change it gives whichever registry
    // is current then.
    AudioManager& reg() { return *AudioManager::instance; }
    AudioSource& src(int i) { return *reg().sounds.at(i).source; }
};

TEST_F(SoundRegistryTest, EachEntryGetsItsOwnSourceAndOnlyTheMusicStartsAtOnce) {
    // Asserted, not just expected: the loop below indexes five entries.
    ASSERT_EQ(reg().sounds.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(&src(i).gameObject(), &reg().gameObject());
        EXPECT_EQ(src(i).isPlaying(), i == 0);
        EXPECT_FLOAT_EQ(src(i).volume(), reg().sounds[i].volum);
    }
    EXPECT_TRUE(src(0).loop());
    EXPECT_TRUE(src(0).ignoreListenerPause());
    EXPECT_TRUE(src(0).ignoreListenerVolume());
    EXPECT_FALSE(src(1).ignoreListenerPause() || src(1).ignoreListenerVolume());
}

TEST_F(SoundRegistryTest, NamesAreExactAndTheEarliestDuplicateWins) {
    reg().Play("Click");
    EXPECT_TRUE(src(1).isPlaying());
    EXPECT_FALSE(src(3).isPlaying());
    reg().Play("click");
    EXPECT_EQ(errors(), std::vector<std::string>{"Sound click not found"});
    // Still one start after the failed lookup: "click" neither fell back to "Click" nor restarted
    // it.
    EXPECT_EQ(src(1).starts(), 1);
}

TEST_F(SoundRegistryTest, NotFoundLinesGoToTheirOwnLogs) {
    // One row per operation that looks a name up. A null text means that log must stay empty, so
    // each row checks both logs: PlayLoop reports to the info log, the other four to the error
    // log.
    struct Case {
        void (AudioManager::*op)(const std::string&);
        const char* error;
        const char* info;
    };
    const Case cases[] = {{&AudioManager::Play, "Sound Nope not found", nullptr},
                          {&AudioManager::Stop, "Sound Nope not found", nullptr},
                          {&AudioManager::VolumeOff, "Sound Nope not found", nullptr},
                          {&AudioManager::VolumeOn, "Sound Nope not found", nullptr},
                          {&AudioManager::PlayLoop, nullptr, "SoundNopeNot Found"}};
    for (const Case& c : cases) {
        // Without this the second row would also see the first row's line, and the exact
        // comparison would fail.
        Log::clearCaptured();
        (reg().*c.op)("Nope");
        EXPECT_EQ(errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        EXPECT_EQ(infos(), c.info ? std::vector<std::string>{c.info} : std::vector<std::string>{});
    }
}

TEST_F(SoundRegistryTest, VolumeOnMeansFullVolumeWhateverTheEntrySaid) {
    // Fx is the entry to use here because its own volume is 0.5: a VolumeOn that restored the
    // entry's value would give 0.5, not 1.
    reg().VolumeOff("Fx");
    EXPECT_FLOAT_EQ(src(2).volume(), 0);
    reg().VolumeOn("Fx");
    EXPECT_FLOAT_EQ(src(2).volume(), 1);
}

TEST_F(SoundRegistryTest, PlayLoopKeepsLoopingAfterStopAndPlay) {
    // The entry says loop false, so the flag seen here was set on the source by PlayLoop. Stop
    // leaves it set, and the plain Play that follows therefore loops too.
    reg().PlayLoop("Loop");
    EXPECT_TRUE(src(4).loop());
    reg().Stop("Loop");
    EXPECT_FALSE(src(4).isPlaying());
    reg().Play("Loop");
    EXPECT_TRUE(src(4).loop());
    engine->runSeconds(2);  // well past the half-second clip
    EXPECT_TRUE(src(4).isPlaying());
}

TEST_F(SoundRegistryTest, KillAllSoundsAndTheListenerSpareTheMusic) {
    reg().Play("Click");
    reg().PlayLoop("Loop");
    reg().KillAllSounds();
    EXPECT_TRUE(src(0).isPlaying());
    // Starts at 1 to pass over the music. Click and Loop were playing; Fx and the second Click
    // were never started and must not have been set off.
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(src(i).isPlaying()) << i;

    AudioEngine& audio = engine->audio();
    // Started before the pause, while Click below is started during it, so both ways of becoming
    // held are covered.
    reg().PlayLoop("Loop");
    audio.setListenerVolume(0);
    audio.setListenerPause(true);
    reg().Play("Click");  // started under the pause: held
    frames(1);
    // The music keeps its entry's 0.6 with the listener at 0, while Fx, at 0.5, comes out as 0.
    EXPECT_FLOAT_EQ(src(0).effectiveVolume(), 0.6f);
    EXPECT_FLOAT_EQ(src(2).effectiveVolume(), 0);
    EXPECT_FALSE(src(0).isHeld());
    EXPECT_TRUE(src(4).isHeld());
    EXPECT_TRUE(src(1).isHeld());
    audio.setListenerPause(false);
    frames(1);
    // The held Click was waiting, not dropped: once the pause lifts it is still playing.
    EXPECT_FALSE(src(1).isHeld());
    EXPECT_TRUE(src(1).isPlaying());
}

TEST_F(SoundRegistryTest, TheMusicSwitchStartsAndStopsTheMusicAlone) {
    reg().PlayLoop("Loop");
    reg().Play("Fx");
    AudioEngine& audio = engine->audio();
    audio.setListenerPause(true);  // as while the settings panel is open
    // Covers switching off twice in a row, then on, off and on again. With one start from loading,
    // the count after each step is 1, 1, 2, 2, 3.
    for (bool play : {false, false, true, false, true}) {
        SCOPED_TRACE(play);
        int startsBefore = src(0).starts();
        reg().BgController(play);
        frames(1);
        EXPECT_EQ(src(0).isPlaying(), play);
        EXPECT_FALSE(src(0).isHeld());
        EXPECT_EQ(src(0).starts(), startsBefore + (play ? 1 : 0));
        EXPECT_TRUE(src(4).isPlaying());  // the other entries are left as they were
        EXPECT_TRUE(src(2).isPlaying());
        EXPECT_FALSE(src(1).isPlaying() || src(3).isPlaying());
    }
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(infos().empty());
}

TEST_F(SoundRegistryTest, LoadingTheMenuAgainKeepsTheFirstRegistryPlaying) {
    // Kept from before the scene change, to compare identity with whatever instance points at
    // afterwards.
    Ref<AudioManager> first = AudioManager::instance;
    engine->scenes().loadScene(1);
    frames(1);
    engine->scenes().loadScene(0);
    frames(1);
    EXPECT_EQ(AudioManager::instance.get(), first.get());
    // Counts over the whole tree, because a second copy could stay alive even while instance still
    // points at the first.
    int registries = 0;
    for (const auto& o : engine->tree().allObjects()) registries += o->getComponent<AudioManager>() != nullptr;
    EXPECT_EQ(registries, 1);
    // That makes 7; setting the sources up a second time would leave 12.
    EXPECT_EQ(reg().gameObject().components().size(), 1u + 1u + 5u);  // rect, registry, one source an entry
    EXPECT_EQ(src(0).starts(), 1);  // the music never restarted
    EXPECT_TRUE(src(0).isPlaying());
}

TEST_F(SoundRegistryTest, VibrateOnlyWhenAllowed) {
    reg().canVibrate = false;
    reg().Vibrate();
    EXPECT_EQ(engine->device().vibrations(), 0);
    reg().canVibrate = true;
    reg().Vibrate();
    EXPECT_EQ(engine->device().vibrations(), 1);
}

TEST_F(SoundRegistryTest, CueButtonsPlayTheirSounds) {
    // The fixture registry has "Click" only; every other cue reports its name.
    const std::pair<const char*, const char*> cues[] = {
        {"Click", nullptr},           {"Lantern", "Lantern"},       {"Door", "WoodenDoor"},
        {"Light", "LightBtn"},        {"NextSuit", "CostumeBtn"},   {"cabinBtn", "cabin"},
        {"LightBtn", "LightBtn"},     {"Fridge_ON", "FridgeDoorOpen"}, {"Fridge_Off", "FridgeDoorClose"},
        {"Microwave_Off", "MicrowaveClose"}, {"Microwave_On", "MicrowaveOpen"}, {"Pendulum", "Clock"}};
    SoundProvider& cuesOn = *find("Cues").getComponent<SoundProvider>();
    for (const auto& [method, sound] : cues) {
        Log::clearCaptured();
        // Called by name through the class info, so every name in the table must be a method the
        // class registers.
        cuesOn.classInfo().method(method)->call(cuesOn, 0);
        // The error line shows which sound the cue asked for: Door, for example, must give "Sound
        // WoodenDoor not found".
        if (sound) EXPECT_EQ(errors(), std::vector<std::string>{std::string("Sound ") + sound + " not found"});
        else EXPECT_TRUE(errors().empty());
    }
    // One start over all twelve cues, the one from the Click cue.
    EXPECT_EQ(src(1).starts(), 1);
}

// A sound file that is missing or damaged costs its sound, never the scene:
// one error line each, and the entry plays silence for as long as a clip would.
class SoundRegistryClips : public EngineTest {};

TEST_F(SoundRegistryClips, AClipThatCannotLoadPlaysAsSilenceWithOneErrorLine) {
    // This file exists but is no playable sound, while Gone.wav is never written, so the two
    // entries fail for different reasons.
    assets.write("sounds/Damaged.wav", "RIFF, and then nothing a mixer could play");
    json sounds = json::array(
        {{{"name", "Music"}, {"clip", sound("Music")}, {"volum", 1}, {"loop", true}, {"playOnAwake", true}},
         {{"name", "Click"}, {"clip", "sounds/Damaged.wav"}, {"volum", 1}, {"loop", false}, {"playOnAwake", false}},
         {{"name", "Fire"}, {"clip", "sounds/Gone.wav"}, {"volum", 1}, {"loop", false}, {"playOnAwake", false}}});
    json menu = scene("menu", json::array({obj("Registry", {{"components", {{{"type", "AudioManager"},
                                                                              {"sounds", sounds}}}}})}));
    start({menu, scene("play", json::array())});
    std::vector<std::string> lines = errors();
    ASSERT_EQ(lines.size(), 2u);
    // The number is the entry's index in sounds. The reason in brackets is left unchecked for the
    // damaged file, so the text is matched on either side of it.
    EXPECT_NE(lines[0].find("sounds/1/clip: the sound \"sounds/Damaged.wav\" cannot be loaded ("),
              std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("); it plays as silence"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("sounds/2/clip: the sound \"sounds/Gone.wav\" cannot be loaded (no such file in "
                            "the assets); it plays as silence"),
              std::string::npos) << lines[1];

    AudioManager& reg = *AudioManager::instance;
    reg.Play("Click");
    reg.PlayLoop("Fire");
    frames(6);
    EXPECT_TRUE(reg.sounds[1].source->isPlaying());
    EXPECT_TRUE(reg.sounds[2].source->isPlaying());
    // With the 6 frames before, 36 have passed, about 0.6 seconds at 60 a second.
    frames(30);  // half a second of silence, then the one-shot is over; the loop goes on
    EXPECT_FALSE(reg.sounds[1].source->isPlaying());
    EXPECT_TRUE(reg.sounds[2].source->isPlaying());
    EXPECT_TRUE(reg.sounds[0].source->isPlaying());

    // The menu again: its copy of the registry names the same files, already in memory.
    Log::clearCaptured();
    engine->scenes().loadScene(1);
    frames(1);
    engine->scenes().loadScene(0);
    frames(1);
    // Shows that the menu really loaded again; otherwise an empty error log would prove nothing.
    EXPECT_EQ(engine->scenes().activeSceneName(), "menu");
    // The message is built only when the check fails, so errors()[0] is not read from an empty
    // list.
    EXPECT_TRUE(errors().empty()) << errors()[0];
}

}  // namespace
}  // namespace pr::test
