// Compiled as a file of the render library, which links SDL but not Box2D.
#include <box2d/b2_world.h>
