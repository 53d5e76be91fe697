#pragma once
// A press-to-cycle picture: each press shows the next object of the list (the
// window's day, evening and night), starting again at the first after the last.
// It answers on the press, as a light switch does, not when the finger lifts.
#include <vector>

#include "platform/scene/Component.h"

namespace pr {

class SwitchingGameObjectsHandler : public Component, public PointerHandler {
public:
    std::vector<Ref<GameObject>> obj;  ///< the objects shown in turn; entry 0 is shown at scene start

    static void bind(ClassBinder<SwitchingGameObjectsHandler>& b);

    void onPointerDown(const PointerEvent& e) override;

private:
    int count = 0;

    GameObject& entry(int index) const;
};

}  // namespace pr
