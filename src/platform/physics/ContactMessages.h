#pragma once
// The contact messages of one step, gathered while the world is consistent
// and delivered afterwards. Each side of a pair hears of the other: every
// component of its collider's object, then of its body's object where that
// differs, each through the dispatcher. The messages hold what they name, so
// handlers may destroy, switch off or re-parent anything meanwhile.
// Internal to src/platform/physics.
#include <memory>
#include <vector>

namespace pr {

class Collider2D;
class Component;
class GameObject;
struct ColliderRecord;

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

class ContactMessages {
public:
    /// Queues the message for both sides: `a` hears of `b`, then `b` of `a`.
    void addPair(ContactKind kind, const ColliderRecord& a, const ColliderRecord& b);
    /// Delivers every queued message in order and forgets them.
    void deliver();
    void clear() { queued_.clear(); }

private:
    struct Message {
        ContactKind kind;
        std::shared_ptr<Collider2D> self, other;
        std::shared_ptr<GameObject> selfObject, selfBodyObject, otherObject;
    };
    void add(ContactKind kind, const ColliderRecord& self, const ColliderRecord& other);
    void deliverTo(const Message& m, GameObject* receiver);

    std::vector<Message> queued_, delivering_;
    std::vector<std::shared_ptr<Component>> receivers_;
};

}  // namespace pr
