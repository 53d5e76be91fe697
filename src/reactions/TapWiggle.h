#pragma once
// Answers a tap at once, for a button whose own effect comes later (the
// kitchen basket brings its cupcake 10 s after the tap): the picture wiggles
// and a sound plays, so the child knows the tap worked. A tap during a wiggle
// starts it again from rest.
#include <string>

#include "platform/animation/Tween.h"
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class TapWiggle : public Component {
public:
    std::string sound = "Click";  ///< a sound registry entry; "" for none
    float degrees = 15;           ///< how far it turns each way at first
    float seconds = 0.6f;         ///< how long the wiggle lasts; it dies away to rest

    static void bind(ClassBinder<TapWiggle>& b);

    /// Bound to the button, beside what the tap does.
    void Wiggle();

private:
    TweenHandle wiggle_;
    float rest_ = 0;  ///< the turn it had before the wiggle
};

}  // namespace pr
