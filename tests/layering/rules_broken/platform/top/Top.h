#pragma once
#include "platform/middle/Middle.h"
#  include "platform/base/Base.h"
