#pragma once
// Kept on the dress-up figures for the scene contract; it does nothing.
#include "platform/scene/Component.h"

namespace pr {

class ClothesChanging : public Component {
public:
    static void bind(ClassBinder<ClothesChanging>& b);
};

}  // namespace pr
