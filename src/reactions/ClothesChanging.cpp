/*
 * Supplies an empty binding, as the component has nothing to bind.
 */
#include "reactions/ClothesChanging.h"

#include "platform/scene/Registry.h"

namespace pr {

void ClothesChanging::bind(ClassBinder<ClothesChanging>&) {}

}  // namespace pr
