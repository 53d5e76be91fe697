#pragma once
// How large pictures are drawn on the window shown. One canvas unit is as
// many window pixels as the canvas' scale (canvasScale, Viewport.h), so a
// 720p phone does not pay for a 4K picture and a tall tablet still gets crisp
// edges.
namespace pr {

struct Project;
struct Viewport;

struct PictureScale {
    float canvas = 1;  ///< window pixels per canvas unit

    /// The scale of `window` for the project's reference screen.
    static PictureScale of(const Viewport& window, const Project& project);

    /// The scale a picture is wanted at: the canvas' rounded up to a quarter,
    /// within [kSmallest, kLargest]. An SVG drawn at run time is drawn at it;
    /// of the scales the build prepared, the smallest at least as large is taken.
    float wanted() const;
    /// The canvas' own scale, not rounded up, within the same bounds: a
    /// picture prepared larger than the window shows it is shrunk to this as
    /// it is decoded, so a small window holds no pixels it cannot show.
    float decoded() const;

    bool operator==(const PictureScale&) const = default;

    static constexpr float kSmallest = 0.5f, kLargest = 2.0f;
};

}  // namespace pr
