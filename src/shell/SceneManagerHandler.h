#pragma once
// The navigation buttons of the menu and the play scenes. Each one silences
// the running effects (the music plays on), plays its button sound, resets
// what it resets of the frozen game, and loads one scene by build index.
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class SceneManagerHandler : public Component {
public:
    static void bind(ClassBinder<SceneManagerHandler>& b);

    /// The only button that unfreezes the time scale.
    void MainMenu();
    void PlayBtn();
    /// Leaves the listener pause as it is.
    void Level_1();
    void Level_2();
    void Level_3();
    void Level_4();
    void Level_5();

private:
    void leaveFor(int buildIndex, const char* sound, bool unpause);
};

}  // namespace pr
