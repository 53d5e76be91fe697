#pragma once
// What a scene does while a full-screen ad pauses the game: its `onPause`
// calls run as the ad opens (AdSdk::appPause, true), its `onResume` calls as
// it closes. The settings panel parks its loops and starts them again so.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/MethodCall.h"

namespace pr::ads {

class AdPauseCalls : public Component {
public:
    std::vector<MethodCall> onPause;   ///< run when a full-screen ad pauses the game
    std::vector<MethodCall> onResume;  ///< run when it closes and the game goes on

    static void bind(ClassBinder<AdPauseCalls>& b);

    void start() override;
    void onDestroy() override;
};

}  // namespace pr::ads
