#include "platform/animation/detail/TrackWriter.h"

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
            bool on = v[0] >= 0.5f;
            if (target.activeSelf() != on) target.setActive(on);
            return true;
        }
        case AnimProperty::Color: {
            Image* image = target.getComponent<Image>();
            if (!image) return false;
            image->color = {v[0], v[1], v[2], v[3]};
            return true;
        }
    }
    return true;
}

}  // namespace pr
