#pragma once
// Keeps the UI laid out: fits every canvas to the window and runs every
// enabled layout group, in tree order (outer groups before inner ones), at the
// start of each frame (before pointer events are hit-tested) and at its end
// (before drawing). A canvas fits again only after the window or its rect
// changed, a group lays out again only after its rect, settings or children
// changed. After a canvas fitted a window of a new size, every ScreenKeeper
// hears of it once.
//
// It also keeps the edge controls (KeepClear) out of the way of what covers
// the top of the screen (the ad SDK's banner: the safe area's top inset) and
// at least a finger's size at the screen's dots per inch (EdgeControls.h):
// worked out again only when the window, its dots per inch or the inset
// changed, or a new scene brought controls of its own. A change of the inset
// is told to the ScreenKeepers like a resize, so pictures leave the strip.
#include <functional>
#include <vector>

#include "platform/scene/ComponentPick.h"
#include "platform/scene/RectTransform.h"

namespace pr {

class Canvas;
class HorizontalLayoutGroup;
class SceneTree;
struct Project;
struct Viewport;

class UiLayout {
public:
    UiLayout(const Project& project, const Viewport& viewport);
    /// One layout pass over the active objects of `tree`.
    void layoutTree(SceneTree& tree);
    /// The window-pixel boxes of every active, enabled KeepClear of `tree`.
    /// Asked at a release, not every frame; the pick is taken again only
    /// after the tree changed shape.
    /// With a banner shown, its strip along the top is one of them.
    std::vector<Rect> keepClearRects(SceneTree& tree);

    /// The height in pixels of the strip that something over the scene takes
    /// along the top of a window of that size; 0 when nothing does.
    using TopInset = std::function<float(int width, int height)>;
    /// Who tells the top inset (the engine wires the ad SDK's banner here).
    void setTopInset(TopInset inset) { topInset_ = std::move(inset), insetStale_ = true; }
    /// The teller's news: the top inset may have changed. Taken at the next layout pass.
    void safeAreaChanged() { insetStale_ = true; }
    /// The top inset of the current window, pixels.
    float topInset() const { return inset_; }

    /// The smallest side of an edge control, in millimetres on the screen.
    static constexpr float kFingerMm = 10;

private:
    // Canvases and layout groups are few among many pictures: only they are
    // looked at, each as what it is (one of the two), picked with the tree's shape.
    ComponentPick laidOut_;
    struct Laid {
        GameObject* object;
        Component* component;
        Canvas* canvas;
        HorizontalLayoutGroup* group;
    };
    std::vector<Laid> laid_;
    void pickLaidOut(SceneTree& tree);
    // Picked only when the window changed size.
    ComponentPick keepers_;
    ComponentPick keepClear_;
    const Project& project_;
    const Viewport& viewport_;
    int width_ = -1, height_ = -1;  // the window the keepers last heard of
    float toldInset_ = 0;           // and the top inset
    /// Once the window or the top inset changed.
    void tellKeepers(SceneTree& tree);

    TopInset topInset_;
    bool insetStale_ = true;
    float inset_ = 0;
    /// What the edge controls were last placed for.
    struct Placed {
        int width = -1, height = -1;
        float dpi = 0, inset = 0;
        bool operator==(const Placed&) const = default;
    };
    Placed placed_;
    uint64_t placedShape_ = 0;
    bool placedAtRest_ = true;  // every control where the scene put it
    void keepControlsClear(SceneTree& tree);
    void placeControls();
};

}  // namespace pr
