#pragma once
// A line (or a few) of text drawn in its object's rect with the game's text font.
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Anchor.h"

namespace pr {

class Text : public Component {
public:
    std::string text;
    /// In canvas units; the renderer multiplies by the canvas scale factor.
    float fontSize = 48;
    Color color{0.196f, 0.196f, 0.196f, 1};
    /// One of TextAnchor (Anchor.h); centred unless the scene says otherwise.
    int alignment = TextAnchor::MiddleCenter;

    static void bind(ClassBinder<Text>& b);
};

}  // namespace pr
