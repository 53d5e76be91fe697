// A game rule that asks Box2D directly: this must not build.
#include <box2d/box2d.h>

#include "platform/physics/Rigidbody2D.h"

float mass(const b2Body& b) { return b.GetMass(); }
