/*
 * Turns the object back and forth around its resting angle with a fading sine, and plays an
 * optional sound. The tween only supplies a progress value from 0 to 1; the angle is computed from
 * it on every step.
 */
#include "reactions/TapWiggle.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"

namespace pr {

void TapWiggle::bind(ClassBinder<TapWiggle>& b) {
    b.field("sound", &TapWiggle::sound)
        .field("degrees", &TapWiggle::degrees)
        .field("seconds", &TapWiggle::seconds)
        .method("Wiggle", &TapWiggle::Wiggle);
}

void TapWiggle::Wiggle() {
    RectTransform& t = transform();
    // A running wiggle has to be undone before the angle is read below, or a half-swung angle
    // would become the new rest.
    if (wiggle_.isActive()) {
        wiggle_.kill();
        t.setLocalRotationZ(rest_);
    }
    rest_ = t.localEulerAngles().z;
    // Two swings each way, each smaller than the last, ending at rest.
    auto turn = [this](const float& done) {
        constexpr float kSwings = 2, kTwoPi = 6.2831853f;
        // With 15 degrees, an eighth of the way through the sine is 1 and the turn is 15 * 0.875 =
        // 13.1; at three eighths it is -15 * 0.625 = -9.4. At the end the factor is 0, which lands
        // exactly on `rest_`.
        transform().setLocalRotationZ(rest_ + degrees * std::sin(done * kSwings * kTwoPi) * (1 - done));
    };
    wiggle_ = tweenValue<float>(gameObject(), [] { return 0.0f; }, turn, 1.0f, seconds, Ease::Linear);
    if (!sound.empty()) AudioManager::instance->Play(sound);
}

}  // namespace pr
