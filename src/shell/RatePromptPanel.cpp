/*
 * Connects the rate prompt service to this scene's panel. While the component lives, the service
 * shows and hides the panel through a registered callback, and the buttons pass the player's
 * choice back to the service.
 */
#include "shell/RatePromptPanel.h"

#include "platform/rate/RatePopup.h"
#include "platform/scene/Registry.h"

namespace pr {

void RatePromptPanel::bind(ClassBinder<RatePromptPanel>& b) {
    b.field("panel", &RatePromptPanel::panel)
        .method("Stars", &RatePromptPanel::Stars)
        .method("Later", &RatePromptPanel::Later)
        .method("Never", &RatePromptPanel::Never);
}

void RatePromptPanel::start() {
    // A Ref, so a prompt that outlives this scene's panel finds it unset.
    Ref<GameObject> p = panel;
    // The callback holds its own copy of the reference rather than `this`, so it never touches a
    // destroyed component.
    service<RatePopup>().setPresenter([p](bool on) {
        if (p) p->setActive(on);
    });
}

void RatePromptPanel::onDestroy() { service<RatePopup>().clearPresenter(); }

void RatePromptPanel::Stars() { service<RatePopup>().answer(RatePopup::Answer::Rated); }
void RatePromptPanel::Later() { service<RatePopup>().answer(RatePopup::Answer::Later); }
void RatePromptPanel::Never() { service<RatePopup>().answer(RatePopup::Answer::Never); }

}  // namespace pr
