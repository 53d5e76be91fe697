#pragma once
// A fixture component that records the pointer events it receives, with the
// drag deltas, for tests of pointer routing.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace pr::test {

class PointerLog : public Component, public PointerHandler {
public:
    std::string label;

    /// Every event of every log, in order: "down:L", "begin:L 30,-20", "drag:L 30,-20", "up:L".
    static std::vector<std::string> events;

    static void bind(ClassBinder<PointerLog>& b);

    void onPointerDown(const PointerEvent&) override { events.push_back("down:" + label); }
    void onBeginDrag(const PointerEvent& e) override { events.push_back("begin:" + label + " " + delta(e)); }
    void onDrag(const PointerEvent& e) override { events.push_back("drag:" + label + " " + delta(e)); }
    void onPointerUp(const PointerEvent&) override { events.push_back("up:" + label); }

private:
    static std::string delta(const PointerEvent& e);
};

}  // namespace pr::test
