#pragma once
// What one renderer keeps between frames: its target, its textures, the quad
// batch and the lists a frame fills (kept, so a steady frame allocates nothing).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Quads.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextTextures.h"
#include "platform/scene/Camera.h"

namespace pr {

class GameObject;
class Image;
class ParticleSystem;
class Text;

struct DrawState {
    explicit DrawState(SDL_Renderer* t) : target(t), sprites(t), texts(t) {}

    SDL_Renderer* target;
    Camera camera;
    float canvasPixels = 1;  // target pixels per canvas unit
    SpriteTextures sprites;
    TextTextures texts;
    QuadBatch quads;
    /// Pictures of the next scene being decoded, made into textures one a
    /// frame as they finish, before that scene is shown.
    std::vector<std::string> ahead;

    /// The current object's enabled Images and Texts, in component order.
    struct Drawable {
        const Image* image;
        const Text* text;
    };
    std::vector<Drawable> drawables;
    /// Drawn after the tree, over it.
    std::vector<const ParticleSystem*> particles;
    /// Every object drawn this frame with its world transform, for the overlay.
    struct Placed {
        const GameObject* object;
        Affine world;
    };
    std::vector<Placed> placed;
};

}  // namespace pr
