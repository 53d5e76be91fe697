#pragma once
#include "platform/top/Top.h"
