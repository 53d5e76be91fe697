// Compiled as a file of the scene library, which uses core alone.
#include "platform/physics/PhysicsWorld.h"
