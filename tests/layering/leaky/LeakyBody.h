#pragma once
// An engine header written the wrong way: it hands its Box2D include to every
// file that includes it.
#include <box2d/b2_body.h>

namespace pr {

struct LeakyBody {
    b2Body* body = nullptr;
};

}  // namespace pr
