#pragma once
// The root of a screen of UI. Everything below it is laid out in canvas
// units of the project's reference screen (1920 x 1080 unless project.json
// says otherwise), matched on height: the canvas is always reference-high
// and as wide as the window's aspect makes it.
#include <cstdint>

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
    /// Fits the rect again only when the window size, the rect or its place
    /// at the root changed since the last fit. True when it fitted.
    bool fitIfChanged();

    void awake() override { fitToWindow(); }

private:
    struct Fit {
        int width = -1, height = -1;
        uint64_t version = 0;
        bool root = false;
        bool operator==(const Fit&) const = default;
    };
    Fit fitNow() const;
    Fit fitted_;
};

}  // namespace pr
