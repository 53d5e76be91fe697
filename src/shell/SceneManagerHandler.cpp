/*
 * Scene buttons that all leave through `leaveFor` and differ only in build index, sound and
 * whether the audio pause is lifted. Build index 0 is the main menu; the level methods use their
 * own number.
 */
#include "shell/SceneManagerHandler.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/scene/Registry.h"

namespace pr {

void SceneManagerHandler::bind(ClassBinder<SceneManagerHandler>& b) {
    b.method("MainMenu", &SceneManagerHandler::MainMenu)
        .method("PlayBtn", &SceneManagerHandler::PlayBtn)
        .method("Level_1", &SceneManagerHandler::Level_1)
        .method("Level_2", &SceneManagerHandler::Level_2)
        .method("Level_3", &SceneManagerHandler::Level_3)
        .method("Level_4", &SceneManagerHandler::Level_4)
        .method("Level_5", &SceneManagerHandler::Level_5);
}

void SceneManagerHandler::leaveFor(int buildIndex, const char* sound, bool unpause) {
    // Silencing comes first, otherwise it would cut off the button sound played next.
    AudioManager::instance->KillAllSounds();
    AudioManager::instance->Play(sound);
    if (unpause) service<AudioEngine>().setListenerPause(false);
    service<SceneManager>().loadScene(buildIndex);
}

void SceneManagerHandler::MainMenu() {
    leaveFor(0, "LevelBtn", true);
    // The time scale is set here because `leaveFor` handles only the audio pause.
    service<Time>().timeScale = 1;
}

// Loads the same scene as `Level_1`, but with its own sound and with the audio pause lifted.
void SceneManagerHandler::PlayBtn() { leaveFor(1, "PlayBtn", true); }
void SceneManagerHandler::Level_1() { leaveFor(1, "LevelBtn", false); }
void SceneManagerHandler::Level_2() { leaveFor(2, "LevelBtn", true); }
void SceneManagerHandler::Level_3() { leaveFor(3, "LevelBtn", true); }
void SceneManagerHandler::Level_4() { leaveFor(4, "LevelBtn", true); }
void SceneManagerHandler::Level_5() { leaveFor(5, "LevelBtn", true); }

}  // namespace pr
