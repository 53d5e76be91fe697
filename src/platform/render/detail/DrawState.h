#pragma once
// What one renderer keeps between frames: its target, its textures, the quad
// batch and the lists a frame fills (kept, so a steady frame allocates nothing).
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/detail/Quads.h"
#include "platform/render/detail/SpriteTextures.h"
#include "platform/render/detail/TextTextures.h"
#include "platform/scene/Camera.h"

namespace pr {

class GameObject;
class Image;
class ParticleSystem;
class PictureCache;
class Text;

struct DrawState {
    DrawState(SDL_Renderer* t, PictureCache& p, Fonts& fonts)
        : target(t), pictures(p), sprites(t, p), texts(t, fonts) {}

    SDL_Renderer* target;
    PictureCache& pictures;  ///< the engine's, which the textures are made from
    Camera camera;
    float canvasPixels = 1;  // target pixels per canvas unit
    SpriteTextures sprites;
    TextTextures texts;
    QuadBatch quads;
    /// Pictures of the scene read ahead that have no texture yet, largest
    /// first: decoded one at a time and made into textures as each finishes,
    /// or, when the switch to it is near, all decoded at once.
    std::vector<std::string> ahead;
    bool aheadDecoding = false;  // the first of `ahead` is being decoded
    bool aheadSoon = false;      // all of `ahead` are being decoded at once
    /// Textures made ahead for the scene read ahead: dropped when another
    /// scene is read ahead instead.
    std::vector<std::string> madeAhead;
    /// The pictures the shown scene showed when it started: kept through a
    /// switch to a scene whose way back leads here.
    std::unordered_set<std::string> shown;
    /// Pictures of the shown scene still decoding behind its curtain: not
    /// drawn until their pixels are in, then made into textures as they come.
    std::unordered_set<std::string> arriving;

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
