/*
 * Turns the SDK's pause event into the scene's own calls: start subscribes, and each event runs
 * one of the two lists in order.
 */
#include "platform/ads/AdPauseCalls.h"

#include "platform/ads/AdSdk.h"
#include "platform/scene/Registry.h"

namespace pr::ads {

void AdPauseCalls::bind(ClassBinder<AdPauseCalls>& b) {
    b.field("onPause", &AdPauseCalls::onPause).field("onResume", &AdPauseCalls::onResume);
}

void AdPauseCalls::start() {
    service<AdSdk>().appPause.subscribe(*this, "appPause", [this](bool paused) {
        const std::vector<MethodCall> calls = paused ? onPause : onResume;  // a call may change the lists
        for (const MethodCall& c : calls) c.invoke();
    });
}

// Owner and name must match those given in start, since unsubscribe searches by that pair.
void AdPauseCalls::onDestroy() { service<AdSdk>().appPause.unsubscribe(*this, "appPause"); }

}  // namespace pr::ads
