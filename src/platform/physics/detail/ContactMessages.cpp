/*
 * Turns pairs of collider records into handler calls in two phases. addPair() queues two messages
 * that share ownership of what they name; deliver() later takes the whole queue and checks each
 * message just before it goes out, since earlier handlers may have changed the scene. A trigger
 * begin that one side missed is kept in unheard_ across deliveries, and one that both missed is
 * listed in neverBegan_ until the next deliver().
 */
#include "platform/physics/detail/ContactMessages.h"

#include <algorithm>

#include "platform/physics/Collision2D.h"
#include "platform/physics/detail/WorldRecords.h"
#include "platform/scene/Dispatch.h"

namespace pr {

namespace {

const char* handlerName(ContactKind k) {
    switch (k) {
        case ContactKind::TriggerEnter: return "onTriggerEnter2D";
        case ContactKind::TriggerStay: return "onTriggerStay2D";
        case ContactKind::TriggerExit: return "onTriggerExit2D";
        default: return "onCollisionEnter2D";
    }
}

// A mark anywhere up the parent chain counts, so a collider is out as soon as a handler has marked
// its grandparent.
bool destroyedInHierarchy(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isMarkedForDestroy()) return true;
    return false;
}

/// Whether the collider can still touch anything: on, not destroyed, on an
/// object in the active tree.
bool canTouch(const Collider2D& c) {
    if (!c.isEnabled() || c.isMarkedForDestroy() || c.hasEnded()) return false;
    const GameObject& o = c.gameObject();
    return o.activeInHierarchy() && !destroyedInHierarchy(o);
}

bool beginsOrGoesOn(ContactKind k) { return k != ContactKind::TriggerExit; }

}  // namespace

void ContactMessages::add(ContactKind kind, const ColliderRecord& self, const ColliderRecord& other) {
    // Both messages of a pair carry the same key: serials 7 and 3 give (3, 7) whichever side is
    // self. selfSerial then tells the sides apart.
    SerialPair pair = std::minmax(self.serial, other.serial);
    queued_.push_back(
        {kind, self.component, other.component, self.object, self.bodyObject, other.object, pair, self.serial});
}

void ContactMessages::addPair(ContactKind kind, const ColliderRecord& a, const ColliderRecord& b) {
    add(kind, a, b);
    add(kind, b, a);
}

void ContactMessages::deliverTo(const Message& m, GameObject* receiver) {
    // Destroyed objects (already ended) and inactive ones hear nothing.
    if (!receiver || !receiver->tree() || !receiver->activeInHierarchy()) return;
    // Iterates over a copy that holds the components, because a handler may add or remove
    // components on this very object.
    receivers_.assign(receiver->components().begin(), receiver->components().end());
    const char* handler = handlerName(m.kind);
    for (const auto& c : receivers_) {
        guarded(*c, handler, [&] {
            switch (m.kind) {
                case ContactKind::TriggerEnter: c->onTriggerEnter2D(*m.other); break;
                case ContactKind::TriggerStay: c->onTriggerStay2D(*m.other); break;
                case ContactKind::TriggerExit: c->onTriggerExit2D(*m.other); break;
                case ContactKind::CollisionEnter: {
                    Collision2D collision{m.other.get(), m.self.get(), m.otherObject.get()};
                    c->onCollisionEnter2D(collision);
                    break;
                }
            }
        });
    }
    receivers_.clear();
}

bool ContactMessages::missedBegin(const Message& m) {
    if (unheard_.empty()) return false;
    auto it = std::find(unheard_.begin(), unheard_.end(), std::make_pair(m.pair, m.selfSerial));
    if (it == unheard_.end()) return false;
    // Stays are swallowed and leave the entry in place; the exit is swallowed too but removes it,
    // so the pair's next begin is heard normally.
    if (m.kind == ContactKind::TriggerExit) unheard_.erase(it);
    return true;
}

bool ContactMessages::deliverOne(const Message& m) {
    // Either collider being out makes the message stale for both sides. Exits skip this test, so a
    // side that heard the begin still hears the end after a collider was switched off.
    bool stale = beginsOrGoesOn(m.kind) && !(canTouch(*m.self) && canTouch(*m.other));
    if (stale || missedBegin(m)) return false;
    deliverTo(m, m.selfObject.get());
    // A collider on its body's own object would otherwise hear everything twice. Without a body
    // this pointer is null and deliverTo() returns at once.
    if (m.selfBodyObject != m.selfObject) deliverTo(m, m.selfBodyObject.get());
    return true;
}

void ContactMessages::deliver() {
    // Cleared even when nothing is queued, so that neverBegan() does not report pairs of an
    // earlier delivery again.
    neverBegan_.clear();
    if (!queued_.empty()) deliverQueued();  // most steps: none
}

void ContactMessages::deliverQueued() {
    // Anything queued by a handler lands in the other vector and waits for the next delivery,
    // leaving this loop's references valid.
    std::swap(queued_, delivering_);
    // Messages come in twos: a hears of b, then b of a.
    for (size_t i = 0; i + 1 < delivering_.size(); i += 2) {
        const Message& first = delivering_[i];
        const Message& second = delivering_[i + 1];
        bool firstHeard = deliverOne(first);
        // Judged only after the first side's handlers ran. If they switch a collider off at a
        // begin, this returns false, and the second side's serial goes to unheard_: later the
        // first side hears the exit and the second does not.
        bool secondHeard = deliverOne(second);
        if (first.kind != ContactKind::TriggerEnter) continue;
        if (!firstHeard && !secondHeard) neverBegan_.push_back(first.pair);
        else if (!firstHeard) unheard_.emplace_back(first.pair, first.selfSerial);
        else if (!secondHeard) unheard_.emplace_back(second.pair, second.selfSerial);
    }
    delivering_.clear();
}

}  // namespace pr
