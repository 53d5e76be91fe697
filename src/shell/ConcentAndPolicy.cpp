/*
 * Holds back the start of the ads until a consent answer is stored. At scene start a stored answer
 * starts them at once; otherwise the panel opens and `Accept` or `Decline` does so through
 * `answer`. The privacy panel is opened and closed separately and has no effect on the stored
 * answer.
 */
#include "shell/ConcentAndPolicy.h"

#include "ads/MobAdsNetwork.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/Registry.h"
#include "shell/PrefKeys.h"

namespace pr {

void ConcentAndPolicy::bind(ClassBinder<ConcentAndPolicy>& b) {
    b.field("consentPanel", &ConcentAndPolicy::consentPanel)
        .field("privacyPanel", &ConcentAndPolicy::privacyPanel)
        .method("Accept", &ConcentAndPolicy::Accept)
        .method("Decline", &ConcentAndPolicy::Decline)
        .method("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy)
        .method("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

void ConcentAndPolicy::start() {
    // Tests that the key exists, not its value: a stored 0 is an answer too, and a declined
    // question must not come back.
    if (service<PrefStore>().hasKey(PrefKeys::ConsentSet)) {
        MobAdsNetwork::instance->InitializeAds();
        consentPanel.require("consentPanel").setActive(false);
    } else {
        consentPanel.require("consentPanel").setActive(true);
    }
}

void ConcentAndPolicy::answer(int value) {
    // Stored before the ads start, because the ad service reads the answer itself when deciding on
    // personalisation.
    service<PrefStore>().setInt(PrefKeys::ConsentSet, value);
    consentPanel.require("consentPanel").setActive(false);
    MobAdsNetwork::instance->InitializeAds();
}

void ConcentAndPolicy::Accept() { answer(1); }
void ConcentAndPolicy::Decline() { answer(0); }
void ConcentAndPolicy::ShowPrivacy() { privacyPanel.require("privacyPanel").setActive(true); }
void ConcentAndPolicy::PrivacyOkay() { privacyPanel.require("privacyPanel").setActive(false); }

}  // namespace pr
