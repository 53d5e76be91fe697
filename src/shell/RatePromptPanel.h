#pragma once
// The scene's face of the rate prompt: shows its panel of big pictures when
// the prompt asks, and hands the answer back. The stars go through the
// grown-up gate in the scene (they leave the game for the store).
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class RatePromptPanel : public Component {
public:
    Ref<GameObject> panel;  ///< the prompt: stars, later, never

    static void bind(ClassBinder<RatePromptPanel>& b);

    void start() override;
    void onDestroy() override;

    /// Rated: opens the store page; never asks again.
    void Stars();
    /// Asks again in a week at the earliest.
    void Later();
    /// Never asks again.
    void Never();
};

}  // namespace pr
