/*
 * Binds the marker component with no fields or methods at all.
 */
#include "ads/AdmobMediation.h"

#include "platform/scene/Registry.h"

namespace pr {

void AdmobMediation::bind(ClassBinder<AdmobMediation>&) {}

}  // namespace pr
