#pragma once
// A marker component of the ad service's scene object: it stands for the
// mediation set-up and does nothing in play (its steps are empty).
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class AdmobMediation : public Component {
public:
    static void bind(ClassBinder<AdmobMediation>& b);
};

}  // namespace pr
