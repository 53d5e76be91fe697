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
    RatePopup::instance().setPresenter([p](bool on) {
        if (p) p->setActive(on);
    });
}

void RatePromptPanel::onDestroy() { RatePopup::instance().clearPresenter(); }

void RatePromptPanel::Stars() { RatePopup::instance().answer(RatePopup::Answer::Rated); }
void RatePromptPanel::Later() { RatePopup::instance().answer(RatePopup::Answer::Later); }
void RatePromptPanel::Never() { RatePopup::instance().answer(RatePopup::Answer::Never); }

}  // namespace pr
