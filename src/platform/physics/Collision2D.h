#pragma once
// What onCollisionEnter2D tells its receiver about a solid contact that began.
namespace pr {

class Collider2D;
class GameObject;

struct Collision2D {
    /// The other side's collider (the one that ran into the receiver).
    Collider2D* collider = nullptr;
    /// The receiver's own collider.
    Collider2D* otherCollider = nullptr;
    /// The other side's object.
    GameObject* gameObject = nullptr;
};

}  // namespace pr
