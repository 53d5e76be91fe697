#pragma once
// A component that keeps its object within reach when the window changes size
// (the draggable pictures). The UI layout calls it once per resize, after
// every canvas fitted the new window: a resize is an event, so nothing looks
// at the pictures in the frames between.
namespace pr {

class ScreenKeeper {
public:
    virtual ~ScreenKeeper() = default;
    virtual void onScreenResized() = 0;
};

}  // namespace pr
