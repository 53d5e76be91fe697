// Game code that includes only an engine header, but one that lets Box2D
// through: this must not build either.
#include "leaky/LeakyBody.h"

float speed(const pr::LeakyBody& b) { return b.body->GetLinearVelocity().Length(); }
