#pragma once
// Opens and closes the panel it sits on, for buttons: a panel's own close
// button, or a button elsewhere that opens it (an inactive object's
// components still take calls).
#include "platform/scene/Component.h"

namespace pr {

template <class C>
struct ClassBinder;

class PanelSwitch : public Component {
public:
    static void bind(ClassBinder<PanelSwitch>& b);

    void Open();
    void Close();
};

}  // namespace pr
