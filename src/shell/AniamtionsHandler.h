#pragma once
// Small handlers for the scenes' animation events (and a few buttons), each
// acting on its own object and its neighbours: the loading panel, a cabin
// that opens and closes, the cart's door and its ride, silencing the effects,
// and an interstitial at every other request over the installation's life.
#include <cstdint>

#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class AniamtionsHandler : public Component {
public:
    Ref<GameObject> front;      ///< kept for the scene contract; nothing uses it
    Ref<GameObject> objparent;  ///< this object's parent, taken at scene start
    Ref<GameObject> cabin;      ///< the cabin whose trigger opens and closes with it

    static void bind(ClassBinder<AniamtionsHandler>& b);

    void start() override;
    /// Hides the loading panel: this object's grandparent.
    void LoadingPanel();
    void z_idel();
    void Cabin_Anim();
    void Buggy_Door();
    void InterstialAdd();
    void z_killSounds();

private:
    bool check = false;       ///< the cabin or door is open
    int32_t addCount = 0;     ///< kept for the scene contract; the count lives in the preferences

    void z_gameObject_Off();
    void z_Anim_Off();
};

}  // namespace pr
