// A render part that reaches into input: rejected as well.
#  include "platform/input/PointerRouter.h"
// The other way is the right one.
#include "platform/ui/Image.h"
