#include "platform/physics/ContactMessages.h"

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

}  // namespace

void ContactMessages::add(ContactKind kind, const ColliderRecord& self, const ColliderRecord& other) {
    queued_.push_back({kind, self.component, other.component, self.object, self.bodyObject, other.object});
}

void ContactMessages::addPair(ContactKind kind, const ColliderRecord& a, const ColliderRecord& b) {
    add(kind, a, b);
    add(kind, b, a);
}

void ContactMessages::deliverTo(const Message& m, GameObject* receiver) {
    // Destroyed objects (already ended) and inactive ones hear nothing.
    if (!receiver || !receiver->tree() || !receiver->activeInHierarchy()) return;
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

void ContactMessages::deliver() {
    std::swap(queued_, delivering_);
    for (const Message& m : delivering_) {
        deliverTo(m, m.selfObject.get());
        if (m.selfBodyObject != m.selfObject) deliverTo(m, m.selfBodyObject.get());
    }
    delivering_.clear();
}

}  // namespace pr
