// A ui part that reaches up into the renderer: the folder order check must reject it.
#include "platform/render/Renderer.h"
