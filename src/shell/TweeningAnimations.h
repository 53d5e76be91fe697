#pragma once
// The menu's breathing and turning buttons: at scene start the play, privacy
// and rate buttons start pulsing and the settings and close icons start
// turning, for good. Any field may be left unset.
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class TweeningAnimations : public Component {
public:
    Ref<GameObject> Play;           ///< pulses with a blink at the end of each swell
    Ref<GameObject> Setting;        ///< turns half a turn a second, always the same way
    Ref<GameObject> privacyPolicy;  ///< pulses smoothly
    Ref<GameObject> rateUs;         ///< pulses smoothly
    Ref<GameObject> cross;          ///< turns half a turn every 3 s, also in the frozen settings panel

    static void bind(ClassBinder<TweeningAnimations>& b);
    void start() override;
};

}  // namespace pr
