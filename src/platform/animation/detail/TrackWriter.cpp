/*
 * Carries animated values between a four-float array and an object's properties. Writing and
 * reading use the same slots for each property, so a value read from an object can serve as a
 * key's value in a track.
 */
#include "platform/animation/detail/TrackWriter.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"

namespace pr {

bool writeTrack(AnimProperty property, const float v[4], GameObject& target) {
    RectTransform& t = target.transform();
    switch (property) {
        case AnimProperty::Position: t.setAnchoredPosition({v[0], v[1]}); return true;
        case AnimProperty::Scale: t.setLocalScale({v[0], v[1], v[2]}); return true;
        case AnimProperty::Rotation: t.setLocalRotationZ(v[0]); return true;
        case AnimProperty::Active: {
            // A blended or inexact value still gives a clear flag: 0.5 and above is on.
            bool on = v[0] >= 0.5f;
            // Sampling repeats the same flag over many frames, so setActive is called only on a
            // real change.
            if (target.activeSelf() != on) target.setActive(on);
            return true;
        }
        case AnimProperty::Color: {
            Image* image = target.getComponent<Image>();
            // Only a colour track can fail, when the target has no Image; nothing is written then.
            if (!image) return false;
            image->color = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    return true;
}

void readTrack(AnimProperty property, const GameObject& target, float out[4]) {
    const RectTransform& t = target.transform();
    // Slots that the property does not use keep these defaults.
    float v[4] = {0, 0, 0, 1};
    switch (property) {
        case AnimProperty::Position: v[0] = t.anchoredPosition().x, v[1] = t.anchoredPosition().y; break;
        case AnimProperty::Scale: v[0] = t.localScale().x, v[1] = t.localScale().y, v[2] = t.localScale().z; break;
        case AnimProperty::Rotation: v[0] = t.localEulerAngles().z; break;
        case AnimProperty::Active: v[0] = target.activeSelf() ? 1.0f : 0.0f; break;
        case AnimProperty::Color: {
            const Image* image = target.getComponent<Image>();
            // Without an Image the colour reads as opaque white, the alpha coming from the default
            // above.
            v[0] = v[1] = v[2] = 1;
            if (image) v[0] = image->color.r, v[1] = image->color.g, v[2] = image->color.b, v[3] = image->color.a;
            break;
        }
    }
    std::copy(v, v + 4, out);
}

}  // namespace pr
