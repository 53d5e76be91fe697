#pragma once
// Sound cues for the scenes' buttons and animation events: each method plays
// one fixed sound of the registry, so a tap on a lantern, a door, a fridge or
// a clock sounds without code of its own.
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class SoundProvider : public Component {
public:
    static void bind(ClassBinder<SoundProvider>& b);

    void Click();
    void Lantern();
    void Door();
    void Light();
    void NextSuit();
    void cabinBtn();
    void LightBtn();
    void Fridge_ON();
    void Fridge_Off();
    void Microwave_Off();
    void Microwave_On();
    void Pendulum();
};

}  // namespace pr
