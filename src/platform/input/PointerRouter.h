#pragma once
// Brings pointer events to the scene, once per frame in its input step.
//
// A press goes to the topmost picture under it (see Raycast.h) and from
// there to the nearest object with a pointer handler: that object, the
// receiver, gets onPointerDown, then onBeginDrag on the first movement, onDrag
// for each movement (delta in pixels since the last drag, y up) and finally
// onPointerUp, wherever the pointer is by then. Every enabled PointerHandler
// component on the receiver gets each event, in component order, through the
// dispatcher.
//
// While multi-touch is off (Device::multiTouch(), the default), one press at
// a time: other fingers are ignored until it ends. With it on, each finger
// is a press of its own. A pointer that is already down and goes down again
// (its release was lost, say with the window's focus) keeps its press: the
// new down is ignored, so nothing is clicked in between.
// The ad SDK sees every event first: an open full-screen ad takes them all,
// a banner the presses on it (AdSdk::touch).
// A press outlives a scene switch (the finger is still down) but its
// receiver does not: from the end of the frame it ended in, the press
// reaches nobody, and the new scene never sees its end.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input/PointerInput.h"
#include "platform/scene/Ref.h"

namespace pr {

class Component;
class PointerHandler;
class Device;
class GameObject;
class SceneTree;
struct PointerEvent;
struct Viewport;
namespace ads {
class AdSdk;
}

class PointerRouter {
public:
    /// Presses reach the pictures of `tree` in a window of `viewport`'s size,
    /// after `ads` had them; `device` says whether multi-touch is on.
    PointerRouter(SceneTree& tree, ads::AdSdk& ads, const Device& device, const Viewport& viewport)
        : tree_(tree), ads_(ads), device_(device), viewport_(viewport) {}

    /// Queues an event for the next frame's input step.
    void push(const PointerInput& e) { queue_.push_back(e); }
    /// The input step: delivers the queued events in order.
    void run();

    /// The steps of a press, as its receiver's handlers hear them.
    enum class Step { Down, BeginDrag, Drag, Up };

    /// Whether any press is held right now.
    bool pressed() const { return !presses_.empty(); }
    /// The receiver of the given press, or null (no press, nothing under it, or gone).
    GameObject* receiver(int64_t pointer = PointerInput::mousePointer) const;

private:
    struct Press {
        int64_t pointer;
        Ref<GameObject> receiver;
        Vec2 last;
        bool dragging = false;
    };
    /// The press of `pointer`, or null.
    Press* pressOf(int64_t pointer);

    /// Whether the ad SDK took the event.
    bool takenByAds(const PointerInput& e);
    void handle(const PointerInput& e);
    void down(const PointerInput& e);
    void move(Press& p, Vec2 to);
    void up(int64_t pointer, Vec2 at);
    /// Delivers to the handlers of `receiver`, which the caller holds.
    void deliver(GameObject* receiver, Step step, const PointerEvent& e);
    struct Handler {
        Component* component;
        PointerHandler* handler;
    };
    /// The pointer handlers among the receiver's components, in their order.
    const std::vector<Handler>& handlersOf(GameObject& receiver);
    [[gnu::noinline]] void findHandlers(GameObject& receiver);

    SceneTree& tree_;
    ads::AdSdk& ads_;
    const Device& device_;
    const Viewport& viewport_;

    std::vector<PointerInput> queue_, events_;  // events_: the batch being handled
    std::vector<Press> presses_;                // one a finger down: a few at most
    // The receiver's handlers as they were when an event reached it, on a
    // stack that is kept, so that a drag allocates nothing.
    std::vector<Handler> held_;
    // The last receiver's handlers, at this shape of the tree.
    std::vector<Handler> handlers_;
    const GameObject* handlersOf_ = nullptr;
    uint64_t handlersAt_ = 0;
};

}  // namespace pr
