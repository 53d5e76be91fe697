/*
 * Derives clamped picture scales from the window's canvas scale.
 */
#include "platform/pictures/PictureScale.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Viewport.h"

namespace pr {

PictureScale PictureScale::of(const Viewport& window, const Project& project) {
    return {canvasScale(project, window)};
}

float PictureScale::wanted() const {
    // Rounds up to quarter steps: 1.1 becomes ceil(4.4) / 4 = 1.25 before clamping.
    return std::clamp(std::ceil(canvas * 4) / 4, kSmallest, kLargest);
}

float PictureScale::decoded() const {
    return std::clamp(canvas, kSmallest, kLargest);
}

}  // namespace pr
