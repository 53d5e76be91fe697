#pragma once
// The in-scene buttons of a play room: a light (a lamp with its fire, or a
// candle) switched on and off, the wardrobe paged through cupboard by
// cupboard, and the "ChracterBtn" that opens and closes the figures' panel.
#include <vector>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace pr {

class ButtonHandler : public Component, public PointerHandler {
public:
    Ref<ParticleSystem> fireParticle;   ///< the fire that goes with a lamp; unset for other lights
    std::vector<Ref<GameObject>> cloths;  ///< the wardrobe's cupboards, one shown at a time
    Ref<GameObject> playerPanel;        ///< the figures' panel, with an animator

    static void bind(ClassBinder<ButtonHandler>& b);

    void Lights();
    void nextCupboard();
    void previousCupboard();
    void onPointerDown(const PointerEvent& e) override;

private:
    int clothCount = 0;
    bool check = false;  ///< the light's or the panel's toggle; one flag serves both

    GameObject& cupboard(int index) const;
};

}  // namespace pr
