#pragma once
// Box2D's contact callbacks for the world. Triggers never become Box2D
// contacts (the world finds their overlaps itself), nor do layers the
// collision matrix keeps apart; each solid contact that begins is noted for
// delivery after the step. Nothing here calls game code: Box2D is mid-step.
// Internal to src/platform/physics.
#include <box2d/box2d.h>

#include <utility>
#include <vector>

namespace pr {

struct ColliderRecord;
struct Project;

class ContactQueue : public b2ContactListener, public b2ContactFilter {
public:
    using Pair = std::pair<ColliderRecord*, ColliderRecord*>;

    void setProject(const Project& p) { project_ = &p; }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;

    /// The solid contacts that began since the last clear, each pair once, the
    /// lower serial first, sorted by serials.
    const std::vector<Pair>& begun();
    void clear() { begun_.clear(); }
    /// No contact began since the last clear.
    bool none() const { return begun_.empty(); }

private:
    const Project* project_ = nullptr;
    std::vector<Pair> begun_;
};

}  // namespace pr
