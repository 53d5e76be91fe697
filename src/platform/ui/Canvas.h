#pragma once
// The root of a screen of UI. Everything below it is laid out in canvas
// units of the project's reference screen (1920 x 1080 unless project.json
// says otherwise), matched by expanding: the reference screen always fits
// whole inside the window, and the canvas grows past it along the window's
// longer side (2520 x 1080 at 21:9, 1920 x 1440 at 4:3, 1920 x 1920 square).
// Whatever a scene places inside the reference screen is therefore on screen
// at every aspect; anchors to the canvas' edges place what follows an edge.
#include <cstdint>

#include "platform/scene/Component.h"

namespace pr {

class Canvas : public Component {
public:
    static void bind(ClassBinder<Canvas>& b);

    /// Window pixels per canvas unit: the smaller of window width / reference
    /// width and window height / reference height.
    float scaleFactor() const { return windowScale(); }
    /// The same for the running engine's window, with or without a canvas.
    static float windowScale();
    /// The reference screen's width in canvas units.
    static float referenceWidth();
    /// The reference screen's height in canvas units (project.json's referenceResolution).
    static float referenceHeight();
    /// The Canvas on the root of `o`'s hierarchy, or null.
    static Canvas* rootCanvasOf(const GameObject& o);

    /// Sizes the root rect to the window: (window width, window height) /
    /// scaleFactor canvas units, as many as fill the camera's 10 world units
    /// top to bottom, centred on the world origin. Does nothing when not on a root object.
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
