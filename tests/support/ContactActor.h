#pragma once
// A fixture component for physics tests: notes whom each contact message of
// its object named, and, when told, acts on the other side inside
// onTriggerEnter2D the way game handlers do (destroying, switching off,
// deactivating or re-parenting what it touched).
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace pr::test {

class ContactActor : public Component {
public:
    std::string label;
    /// "", "destroyOther", "disableOther", "deactivateOther", "reparentOther", "destroySelf".
    std::string onEnter;

    /// "enter:label<-Other", "exit:label<-Other", "stay:...", "collision:label<-Other/Own" for
    /// every actor, in order (Other: the other collider's object; Own: Collision2D's own collider's object).
    static std::vector<std::string> events;

    static void bind(ClassBinder<ContactActor>& b);

    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerStay2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;
    void onCollisionEnter2D(Collision2D& collision) override;

private:
    void note(const std::string& what, const Collider2D& other);
    void act(Collider2D& other);
};

}  // namespace pr::test
