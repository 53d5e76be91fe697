/*
 * Binds two methods by name that set the same target active or inactive, and keeps no state of its
 * own.
 */
#include "shell/ShowHide.h"

#include "platform/scene/Registry.h"

namespace pr {

void ShowHide::bind(ClassBinder<ShowHide>& b) {
    b.field("target", &ShowHide::target).method("Show", &ShowHide::Show).method("Hide", &ShowHide::Hide);
}

void ShowHide::Show() { target.require("target").setActive(true); }
void ShowHide::Hide() { target.require("target").setActive(false); }

}  // namespace pr
