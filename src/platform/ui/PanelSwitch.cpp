/*
 * Shows or hides the object it sits on through its active flag, with both calls bound by name.
 */
#include "platform/ui/PanelSwitch.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace pr {

void PanelSwitch::bind(ClassBinder<PanelSwitch>& b) {
    b.method("Open", &PanelSwitch::Open).method("Close", &PanelSwitch::Close);
}

void PanelSwitch::Open() { gameObject().setActive(true); }

void PanelSwitch::Close() { gameObject().setActive(false); }

}  // namespace pr
