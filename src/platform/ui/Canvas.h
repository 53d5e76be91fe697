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
#include "platform/scene/Viewport.h"

namespace pr {

struct Project;
struct Viewport;

class Canvas : public Component {
public:
    /// Fits the window `viewport` tells of to the project's reference screen.
    Canvas(const Project& project, const Viewport& viewport) : project_(project), viewport_(viewport) {}
    static void bind(ClassBinder<Canvas>& b);

    /// canvasScale() of this canvas' window (platform/scene/Viewport.h).
    float scaleFactor() const { return canvasScale(project_, viewport_); }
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
    const Project& project_;
    const Viewport& viewport_;
    Fit fitted_;
};

}  // namespace pr
