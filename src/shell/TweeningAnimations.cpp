#include "shell/TweeningAnimations.h"

#include "platform/animation/Tween.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void TweeningAnimations::bind(ClassBinder<TweeningAnimations>& b) {
    b.field("Play", &TweeningAnimations::Play)
        .field("Setting", &TweeningAnimations::Setting)
        .field("privacyPolicy", &TweeningAnimations::privacyPolicy)
        .field("rateUs", &TweeningAnimations::rateUs)
        .field("cross", &TweeningAnimations::cross);
}

namespace {
// The swell ends at z 0, not 1: flat pictures do not mind.
void pulse(GameObject& o, Ease e) { scaleTo(o.transform(), {1.3f, 1.3f, 0}, 1, e).setLoops(-1, LoopMode::Yoyo); }
TweenHandle turn(GameObject& o, float secondsPerHalfTurn) {
    return rotateTo(o.transform(), {0, 0, 180}, secondsPerHalfTurn, Ease::InOutCirc, RotateMode::Fast)
        .setLoops(-1, LoopMode::Incremental);
}
}  // namespace

void TweeningAnimations::start() {
    if (Play) pulse(*Play, Ease::OutFlash);
    if (privacyPolicy) pulse(*privacyPolicy, Ease::InOutSine);
    if (rateUs) pulse(*rateUs, Ease::InOutSine);
    if (Setting) turn(*Setting, 1);
    // The close icon sits on the settings panel, which is only ever seen with
    // the game frozen: on game time it would never be seen turning, and would
    // stand still at whatever angle the opening caught it (an X turned into a +).
    if (cross) turn(*cross, 3).setUnscaledTime();
}

}  // namespace pr
