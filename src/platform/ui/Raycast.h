#pragma once
// Which scene object a window position touches.
#include "platform/core/Math.h"

namespace pr {

class GameObject;
class SceneTree;
class RectTransform;
struct Viewport;

/// Whether window pixel `p` falls inside `t`'s rect, through its world
/// transform and the camera of a `windowWidth` x `windowHeight` window.
/// A rect scaled to nothing contains no point.
bool rectContainsScreenPoint(const RectTransform& t, Vec2 p, int windowWidth, int windowHeight);

/// The topmost object at window pixel `p` whose Image takes presses: the last
/// in draw (tree) order that is active, has an enabled Image with
/// raycastTarget and contains the point on its picture's shape (its mask,
/// with a finger's margin; a picture without one, and a button, by its rect).
/// Null when there is none.
GameObject* raycastTop(SceneTree& tree, Vec2 p, int windowWidth, int windowHeight);

/// The object that takes the pointer events of a press on `hit`: the nearest
/// of `hit` and its ancestors with an enabled PointerHandler component on an
/// active object. Null when there is none.
GameObject* pointerReceiverFor(GameObject* hit);

/// raycastTop then pointerReceiverFor.
GameObject* pointerReceiverAt(SceneTree& tree, const Viewport& viewport, Vec2 p);

}  // namespace pr
