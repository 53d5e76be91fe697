/*
 * Turns the touching pairs of a step into handler calls on both sides. addPair queues two adjacent
 * messages per pair, and deliver walks them in order, sending each to the collider's object and
 * then to a different body object. Handlers run in between and can change the scene, so enters,
 * stays and collisions are checked again just before sending. Sides that missed an enter are
 * remembered across steps in unheard_, so that they get no stay or exit for it.
 */
#include "platform/physics/ContactMessages.h"

#include <algorithm>

#include "platform/physics/Collision2D.h"
#include "platform/physics/WorldRecords.h"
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

// Walks up to the root, because a marked ancestor takes the object with it.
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

// Exits are exempt from the canTouch check: a collider that was switched off or destroyed still
// has to end its pairs.
bool beginsOrGoesOn(ContactKind k) { return k != ContactKind::TriggerExit; }

}  // namespace

void ContactMessages::add(ContactKind kind, const ColliderRecord& self, const ColliderRecord& other,
                          bool pairStart) {
    // The same key from either side: serials 7 and 3 give (3, 7) both times, and selfSerial tells
    // the sides apart.
    SerialPair pair = std::minmax(self.serial, other.serial);
    queued_.push_back({kind, self.component, other.component, self.object, self.bodyObject, other.object, pair,
                       self.serial, pairStart});
}

void ContactMessages::addPair(ContactKind kind, const ColliderRecord& a, const ColliderRecord& b) {
    add(kind, a, b, true);
    add(kind, b, a, false);
}

void ContactMessages::deliverTo(const Message& m, GameObject* receiver) {
    // Destroyed objects (already ended) and inactive ones hear nothing.
    if (!receiver || !receiver->tree() || !receiver->activeInHierarchy()) return;
    // A copy that shares ownership, so handlers may add or remove components while the loop runs.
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

// True if this side never heard the pair begin. The exit closes the pair, so it also removes the
// entry and a later enter starts afresh.
bool ContactMessages::missedBegin(const Message& m) {
    auto it = std::find(unheard_.begin(), unheard_.end(), std::make_pair(m.pair, m.selfSerial));
    if (it == unheard_.end()) return false;
    if (m.kind == ContactKind::TriggerExit) unheard_.erase(it);
    return true;
}

void ContactMessages::deliver() {
    // Handlers run while delivering_ is being walked; anything queued or cleared meanwhile touches
    // only queued_.
    std::swap(queued_, delivering_);
    neverBegan_.clear();
    // The sides of the current pair that heard its message, first and second.
    bool heard[2] = {false, false};
    for (size_t i = 0; i < delivering_.size(); ++i) {
        const Message& m = delivering_[i];
        int side = m.pairStart ? 0 : 1;
        heard[side] = false;
        bool stale = beginsOrGoesOn(m.kind) && !(canTouch(*m.self) && canTouch(*m.other));
        if (!stale && !(unheard_.size() && missedBegin(m))) {
            heard[side] = true;
            deliverTo(m, m.selfObject.get());
            // A null body object is turned away by deliverTo.
            if (m.selfBodyObject != m.selfObject) deliverTo(m, m.selfBodyObject.get());
        }
        bool pairDone = i + 1 == delivering_.size() || delivering_[i + 1].pairStart;
        // Judged at the second side, when both results are known. If the first handler switches a
        // collider off, heard is {true, false} and only the second side goes into unheard_; with
        // {false, false} the caller gets the pair through neverBegan_.
        if (pairDone && m.kind == ContactKind::TriggerEnter && side == 1) {
            const Message& first = delivering_[i - 1];
            if (!heard[0] && !heard[1]) neverBegan_.push_back(m.pair);
            else if (!heard[0]) unheard_.emplace_back(m.pair, first.selfSerial);
            else if (!heard[1]) unheard_.emplace_back(m.pair, m.selfSerial);
        }
    }
    delivering_.clear();
}

}  // namespace pr
