/*
 * Fits the project's reference size into the window.
 */
#include "platform/scene/Viewport.h"

#include <algorithm>

#include "platform/scene/Project.h"

namespace pr {

float canvasScale(const Project& project, const Viewport& viewport) {
    // A 1000 by 800 reference in a 2000 by 1200 window gives min(2, 1.5) = 1.5.
    return std::min(static_cast<float>(viewport.width) / project.referenceWidth,
                    static_cast<float>(viewport.height) / project.referenceHeight);
}

}  // namespace pr
