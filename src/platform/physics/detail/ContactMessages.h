#pragma once
// The contact messages of one step, gathered while the world is consistent
// and delivered afterwards. Each side of a pair hears of the other: every
// component of its collider's object, then of its body's object where that
// differs, each through the dispatcher. The messages hold what they name, so
// handlers may destroy, switch off or re-parent anything meanwhile.
//
// A contact that can no longer happen is not delivered: a begin or stay
// whose collider, on either side, was switched off, destroyed or taken out
// of the active tree by an earlier handler of the same delivery is dropped
// (a gem taken by one slot does not reach the slot beside it). A trigger
// pair whose begin reached neither side never began, and is reported so
// that no end follows for it; a side that missed the begin of a pair the
// other side heard hears nothing more of that pair. Other exits always go out.
// Internal to src/platform/physics.
#include <cstdint>
#include <memory>
#include <utility>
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
    void clear() {
        queued_.clear();
        unheard_.clear();
    }

    /// Serials (lower first) of the trigger pairs of the last delivery whose
    /// begin was dropped on both sides.
    using SerialPair = std::pair<uint64_t, uint64_t>;
    const std::vector<SerialPair>& neverBegan() const { return neverBegan_; }

private:
    struct Message {
        ContactKind kind;
        std::shared_ptr<Collider2D> self, other;
        std::shared_ptr<GameObject> selfObject, selfBodyObject, otherObject;
        SerialPair pair;
        uint64_t selfSerial;
    };
    /// Whether `m` goes to a side that missed its pair's begin (an exit ends that).
    bool missedBegin(const Message& m);
    /// Delivers `m` unless the contact can no longer happen; true when it went out.
    bool deliverOne(const Message& m);
    /// deliver() once there are messages.
    void deliverQueued();
    void add(ContactKind kind, const ColliderRecord& self, const ColliderRecord& other);
    void deliverTo(const Message& m, GameObject* receiver);

    std::vector<Message> queued_, delivering_;
    std::vector<std::shared_ptr<Component>> receivers_;
    std::vector<SerialPair> neverBegan_;
    /// Trigger pairs whose begin only one side heard, with the other side's serial.
    std::vector<std::pair<SerialPair, uint64_t>> unheard_;
};

}  // namespace pr
