#pragma once
// The pieces of a drawn frame, each in its own file; the scene walk calls them.
#include <string>

#include "platform/core/Math.h"

namespace pr {

namespace ads {
struct AdOverlay;
}
struct DrawState;
class GameObject;
class Image;
class Text;
class ParticleSystem;
class SceneTree;
struct ParsedSceneFiles;

/// Makes the textures of every picture the tree's shown objects name and
/// frees those of pictures it does not name: called when a new scene is first
/// drawn, so the previous scene's textures go and the shared ones stay. With
/// `keepPrevious` (the new scene's way back leads to the previous one) the
/// pictures the previous scene showed at its start stay too, when the new
/// scene's were all made ahead; true when they stayed. The pictures of
/// hidden objects (closed panels) are made when first drawn.
///
/// Under a curtain (`cover`, its panel) only the panel's pictures are made
/// here; the others decode side by side on workers and are `arriving`.
bool prepareSceneTextures(DrawState& s, const SceneTree& tree, bool keepPrevious, const GameObject* cover);
/// Makes the textures of arriving pictures whose pixels are in: while the
/// curtain is up (`covered`) about a screenful of pixels a frame, so no frame
/// of it is long; once it has lifted, all that are in.
void makeArrived(DrawState& s, bool covered);

/// Reads the pictures of a scene ahead (null: none): those the parsed scene
/// file and its prefabs name outside hidden objects that have no texture yet
/// are decoded on worker threads, so switching to that scene finds them
/// ready. Called for the scene read ahead of the one shown (where Play, or a
/// play scene's Home button, leads), and again when a pressed button reads
/// another ahead (`soon`: all decoded at once). What was read ahead for
/// another scene is dropped first.
void prefetchSceneTextures(DrawState& s, const ParsedSceneFiles* files, bool soon);
/// Makes the texture of one picture read ahead whose pixels are ready: a
/// frame pays for one upload, and the switch frame for none.
void makeTexturesAhead(DrawState& s);

/// The tree in tree order, then particles, then (when asked) the overlay.
/// Under a curtain that is up (`cover`), the curtain alone: nothing behind it shows.
void drawScene(DrawState& s, const SceneTree& tree, bool overlay, const GameObject* cover = nullptr);

/// An Image in its object's rect; `world` is the object's local-to-world map.
void drawImage(DrawState& s, const Image& image, const Affine& world);
/// A Text in its object's rect, aligned as it asks.
void drawText(DrawState& s, const Text& text, const Affine& world);
/// Every live particle of a system, at its world position and size.
void drawParticles(DrawState& s, const ParticleSystem& particles);
/// The ad SDK's banner strip or full-screen card, over everything else.
void drawAds(DrawState& s, const ads::AdOverlay& overlay);
/// Collider outlines and the object's name at its rect's top left.
void drawOverlay(DrawState& s, const GameObject& object, const Affine& world);

}  // namespace pr
