/*
 * Schedules the rating step by its bound name, then leaves early unless the active scene is
 * Level_5, where six loops are started and muted one after another.
 */
#include "shell/rateusShow.h"

#include "audio/AudioManager.h"
#include "platform/rate/RatePopup.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Registry.h"

namespace pr {

void rateusShow::bind(ClassBinder<rateusShow>& b) {
    b.state("rateusCount", &rateusShow::rateusCount).method("rateUs", &rateusShow::rateUs);
}

void rateusShow::start() {
    invoke("rateUs", 4);
    // The rating step is already scheduled, so it also runs outside Level_5.
    if (service<SceneManager>().activeSceneName() != "Level_5") return;
    for (const char* name : {"Guitar", "Piano", "Sittar", "Tabla", "Trable", "Trumpet"}) {
        AudioManager::instance->PlayLoop(name);
        AudioManager::instance->VolumeOff(name);
    }
}

void rateusShow::rateUs() {
    service<RatePopup>().CustomEvent();
    service<RatePopup>().ShowIfDue();
}

}  // namespace pr
