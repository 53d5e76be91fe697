/*
 * Puts a hold-to-confirm step in front of a list of actions. `Ask` records the index in `pending_`
 * and opens the panel, `update` adds up the hold time, and `pass` runs the action. A `pending_` of
 * -1 means nothing is waiting, and `update` then does nothing.
 */
#include "shell/GrownUpGate.h"

#include <algorithm>

#include "platform/device/Device.h"
#include "platform/scene/Time.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/ui/Button.h"

namespace pr {

void GateAction::bindRecord(RecordBinder<GateAction>& b) { b.field("call", &GateAction::call).field("open", &GateAction::open); }

void GrownUpGate::bind(ClassBinder<GrownUpGate>& b) {
    b.field("actions", &GrownUpGate::actions)
        .field("gatePanel", &GrownUpGate::gatePanel)
        .field("holdButton", &GrownUpGate::holdButton)
        .field("fill", &GrownUpGate::fill)
        .field("ring", &GrownUpGate::ring)
        .field("holdSeconds", &GrownUpGate::holdSeconds)
        .inspect("pending", [](const GrownUpGate& g) { return g.pending(); })
        .method("Ask", &GrownUpGate::Ask)
        .method("Cancel", &GrownUpGate::Cancel);
}

void GrownUpGate::Ask(int index) {
    if (index < 0 || index >= static_cast<int>(actions.size())) return;
    pending_ = index;
    // `pending_` has to be set by now, because `pass` picks its action by it.
    if (!service<Device>().grownUpGate()) return pass();
    held_ = 0;
    showFill(0);
    gatePanel.require("gatePanel").setActive(true);
}

void GrownUpGate::Cancel() {
    pending_ = -1;
    held_ = 0;
    gatePanel.require("gatePanel").setActive(false);
}

void GrownUpGate::update() {
    if (pending_ < 0 || !holdButton) return;
    // Letting go starts the count again: only a steady hold gets through.
    held_ = holdButton->isPressed() ? held_ + service<Time>().unscaledDeltaTime : 0;
    // The lower bound of 0.01 avoids dividing by zero when `holdSeconds` is 0, and the cap keeps
    // the fill from growing past full size.
    showFill(static_cast<float>(std::min(1.0, held_ / std::max(0.01f, holdSeconds))));
    if (held_ >= holdSeconds) pass();
}

// The action is copied and `pending_` cleared before anything runs, so the action may itself call
// `Ask` without its new request being wiped, and the next `update` can't run it twice.
void GrownUpGate::pass() {
    GateAction a = actions[pending_];
    pending_ = -1;
    held_ = 0;
    if (gatePanel) gatePanel->setActive(false);
    if (a.open) a.open->setActive(true);
    if (a.call.target) a.call.invoke();
}

// `part` runs from 0 to 1. At 0.5 a ring of 8 lights its first 4 pieces; the small addition keeps
// float rounding just below a whole number from leaving a piece dark.
void GrownUpGate::showFill(float part) {
    if (fill) fill->transform().setLocalScale({part, part, 1});
    // Each piece lights once its share of the hold is done: all of them at the end.
    auto lit = static_cast<size_t>(part * static_cast<float>(ring.size()) + 1e-4f);
    for (size_t i = 0; i < ring.size(); ++i) ring[i].require("ring").setActive(i < lit);
}

}  // namespace pr
