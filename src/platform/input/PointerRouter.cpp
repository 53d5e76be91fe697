#include "platform/input/PointerRouter.h"

#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/device/Device.h"
#include "platform/scene/Component.h"
#include "platform/scene/Dispatch.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Viewport.h"
#include "platform/ui/Raycast.h"

namespace pr {

namespace {

using Step = PointerRouter::Step;

const char* stepName(Step s) {
    switch (s) {
        case Step::Down:
            return "onPointerDown";
        case Step::BeginDrag:
            return "onBeginDrag";
        case Step::Drag:
            return "onDrag";
        case Step::Up:
            return "onPointerUp";
    }
    return "";
}

}  // namespace

const std::vector<PointerRouter::Handler>& PointerRouter::handlersOf(GameObject& receiver) {
    // Whether a component handles pointers depends on its class alone, and the
    // components of the tree's objects change only with its shape (as does a
    // new object at a freed one's address): a drag looks them up once.
    if (&receiver != handlersOf_ || tree_.shapeVersion() != handlersAt_) findHandlers(receiver);
    return handlers_;
}

void PointerRouter::findHandlers(GameObject& receiver) {
    handlers_.clear();
    for (const auto& c : receiver.components())
        if (auto* h = componentCast<PointerHandler>(c.get())) handlers_.push_back({c.get(), h});
    handlersOf_ = &receiver;
    handlersAt_ = tree_.shapeVersion();
}

void PointerRouter::deliver(GameObject* receiver, Step step, const PointerEvent& e) {
    if (!receiver) return;
    // A handler may add or remove components, or press again (a nested
    // delivery): the receiver's handlers as they were, from `base` up. The
    // caller holds the receiver, and a removed component leaves its object
    // only at the end of the frame, so the plain pointers stay good.
    std::vector<Handler>& held = held_;
    size_t base = held.size();
    for (const Handler& h : handlersOf(*receiver)) held.push_back(h);  // one or two: no memcpy call
    for (size_t i = base; i < held.size(); ++i) {
        // Named copies, not a structured binding: the browser build's
        // compiler (clang 14) lets no lambda capture one.
        Component* const c = held[i].component;
        PointerHandler* const h = held[i].handler;
        if (!c->isActiveAndEnabled()) continue;
        guarded(*c, stepName(step), [&] {
            switch (step) {
                case Step::Down:
                    h->onPointerDown(e);
                    break;
                case Step::BeginDrag:
                    h->onBeginDrag(e);
                    break;
                case Step::Drag:
                    h->onDrag(e);
                    break;
                case Step::Up:
                    h->onPointerUp(e);
                    break;
            }
        });
        if (step == Step::Down && c->isActiveAndEnabled())
            guarded(*c, "afterPointerDown", [&] { h->afterPointerDown(e); });
        if (step == Step::Up && c->isActiveAndEnabled())
            guarded(*c, "afterPointerUp", [&] { h->afterPointerUp(e); });
    }
    held.resize(base);
}

PointerRouter::Press* PointerRouter::pressOf(int64_t pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

GameObject* PointerRouter::receiver(int64_t pointer) const {
    for (const Press& p : presses_)
        if (p.pointer == pointer) return p.receiver.get();
    return nullptr;
}

void PointerRouter::run() {
    if (queue_.empty()) return;  // most frames: no finger moved
    std::swap(events_, queue_);
    for (const PointerInput& e : events_) handle(e);
    events_.clear();
}

bool PointerRouter::takenByAds(const PointerInput& e) {
    static constexpr ads::AdTouch touches[] = {ads::AdTouch::Down, ads::AdTouch::Move, ads::AdTouch::Up};
    if (!ads_.touch(touches[int(e.action)], e.position, viewport_.width, viewport_.height))
        return false;
    // A press of the scene that was held when the ad took over ends where it
    // last was, so a lifted picture is put down; it gets no drags meanwhile.
    const Press* p = pressOf(e.pointer);
    if (e.action == PointerAction::Up && p) up(e.pointer, p->last);
    return true;
}

void PointerRouter::handle(const PointerInput& e) {
    if (takenByAds(e)) return;
    Press* p = pressOf(e.pointer);
    switch (e.action) {
        case PointerAction::Down:
            // A pointer already down whose release never came keeps its press:
            // ending it here would click a button under it between two presses.
            if (p) return;
            if (!presses_.empty() && !device_.multiTouch()) return;
            down(e);
            break;
        case PointerAction::Move:
            if (p) move(*p, e.position);
            break;
        case PointerAction::Up:
            if (!p) return;
            move(*p, e.position);
            up(e.pointer, e.position);
            break;
    }
}

void PointerRouter::down(const PointerInput& e) {
    Ref<GameObject> r = refOf(pointerReceiverAt(tree_, viewport_, e.position));
    presses_.push_back(Press{e.pointer, r, e.position, false});
    deliver(r.lock().get(), Step::Down, {e.position, {}});
}

void PointerRouter::move(Press& p, Vec2 to) {
    if (to == p.last) return;
    Vec2 delta{to.x - p.last.x, p.last.y - to.y};  // window y grows downwards, the canvas's upwards
    bool first = !p.dragging;
    p.last = to;
    p.dragging = true;
    // Handlers may end the scene (and this press with it), and a press that
    // begins moves the others: `p` is not used below.
    auto r = p.receiver.lock();  // null once the receiver has ended
    if (first) deliver(r.get(), Step::BeginDrag, {to, delta});
    deliver(r.get(), Step::Drag, {to, delta});
}

void PointerRouter::up(int64_t pointer, Vec2 at) {
    Press* p = pressOf(pointer);
    if (!p) return;
    auto r = p->receiver.lock();
    presses_.erase(presses_.begin() + (p - presses_.data()));
    deliver(r.get(), Step::Up, {at, {}});
}

}  // namespace pr
