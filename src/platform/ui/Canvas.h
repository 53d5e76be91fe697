#pragma once
// The root of a screen of UI. Everything below it is laid out in canvas
// units of the project's reference screen (1920 x 1080 unless project.json
// says otherwise), matched on height: the canvas is always reference-high
// and as wide as the window's aspect makes it.
#include "platform/scene/Component.h"

namespace pr {

class Canvas : public Component {
public:
    static void bind(ClassBinder<Canvas>& b);

    /// Window pixels per canvas unit: window height / reference height.
    float scaleFactor() const;
    /// The reference screen's height in canvas units (project.json's referenceResolution).
    static float referenceHeight();
    /// The Canvas on the root of `o`'s hierarchy, or null.
    static Canvas* rootCanvasOf(const GameObject& o);

    /// Sizes the root rect to the window: (window width / scaleFactor,
    /// reference height) canvas units, each 10 / reference height world units,
    /// centred on the world origin. Does nothing when not on a root object.
    void fitToWindow();

    void awake() override { fitToWindow(); }
};

}  // namespace pr
