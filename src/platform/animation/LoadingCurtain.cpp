/*
 * Gives the panel to the scene's cover on awake, then turns the first Opened call into a single
 * request to the cover, whose callback plays the lift state.
 */
#include "platform/animation/LoadingCurtain.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Registry.h"
#include "platform/ui/SceneCover.h"

namespace pr {

void LoadingCurtain::bind(ClassBinder<LoadingCurtain>& b) {
    b.field("panel", &LoadingCurtain::panel)
        .field("lift", &LoadingCurtain::lift)
        .state("opened", &LoadingCurtain::opened_)
        .method("Opened", &LoadingCurtain::Opened);
}

void LoadingCurtain::awake() { service<SceneCover>().cover(panel.require("panel")); }

void LoadingCurtain::Opened() {
    if (opened_) return;  // a looping opening state calls it again
    opened_ = true;
    service<SceneCover>().whenAllIn(*this, "Opened", [this] {
        // Looked up only when the callback runs, so a missing Animator shows up there, not in
        // awake.
        Animator* animator = getComponent<Animator>();
        if (!animator) throw MissingReference("\"" + gameObject().path() + "\" has no Animator");
        animator->Play(lift);
    });
}

}  // namespace pr
