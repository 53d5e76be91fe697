// Compiled as a file of the ui library: what it uses builds.
#include "platform/scene/SceneTree.h"
#include "platform/ui/Image.h"
