#include "platform/base/Base.h"
#include "platform/base/detail/Hidden.h"
