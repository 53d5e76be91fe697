#pragma once
// The grown-up gate in front of everything that leaves the game (rating,
// store pages, quitting) and the ad test panel: a big button to hold down
// for 3 s while a ring around it fills, piece by piece, and a short line in
// the gate's card says so to a grown-up. A small child lets go long before. A
// device setting switches the gate off for automated play, and then every
// request passes at once.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/MethodCall.h"

namespace pr {

template <class C>
struct ClassBinder;
template <class R>
struct RecordBinder;
class Button;

/// What one request does once the gate is passed: a method call, an object to
/// show, or both.
struct GateAction {
    MethodCall call;
    Ref<GameObject> open;
    static void bindRecord(RecordBinder<GateAction>& b);
};

class GrownUpGate : public Component {
public:
    std::vector<GateAction> actions;  ///< the requests, by the index that Ask takes
    Ref<GameObject> gatePanel;        ///< the panel with the button to hold; hidden until asked
    Ref<Button> holdButton;           ///< the button to hold down
    Ref<GameObject> fill;             ///< grows from nothing to full size as the hold goes on (optional)
    std::vector<Ref<GameObject>> ring;  ///< the ring's pieces, in the order they light as the hold goes on
    float holdSeconds = 3;            ///< how long to hold, in real time (the game may be frozen)

    static void bind(ClassBinder<GrownUpGate>& b);

    /// Request `index`: shows the gate (or, with the gate switched off, runs
    /// the request at once). An index outside `actions` does nothing.
    void Ask(int index);
    /// Closes the gate; the request is dropped.
    void Cancel();

    void update() override;

    /// The request waiting behind the open gate; -1 when none.
    int pending() const { return pending_; }

private:
    void pass();
    void showFill(float part);

    int pending_ = -1;
    double held_ = 0;
};

}  // namespace pr
