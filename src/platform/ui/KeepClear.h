#pragma once
// Marks what a child must be able to press (the navigation buttons): a
// picture put down over it is moved off it (see KeepInView and
// UiLayout::keepClearRects).
#include "platform/scene/Component.h"

namespace pr {

class KeepClear : public Component {
public:
    static void bind(ClassBinder<KeepClear>&) {}
};

}  // namespace pr
