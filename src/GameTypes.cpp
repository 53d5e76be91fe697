/*
 * Ties the game's component classes to the names by which they are looked up, in a single pass
 * over the registry it is given. The function is handed to an engine through its options, as the
 * fuzzing word list does, and the engine's registry then knows these classes.
 */
#include "GameTypes.h"

#include "ads/AdmobMediation.h"
#include "ads/AdsCallingScript.h"
#include "ads/MobAdsNetwork.h"
#include "audio/AudioManager.h"
#include "audio/SoundProvider.h"
#include "characters/HorseDrag.h"
#include "characters/HorseSeatDrag.h"
#include "characters/PlayerDrag.h"
#include "drag/DragImageObjects.h"
#include "drag/Instantiateitems.h"
#include "drag/ItemsDrag.h"
#include "drag/ItemsDragLevel4.h"
#include "drag/Level1Drag.h"
#include "drag/Level5DragImages.h"
#include "reactions/ButtonHandler.h"
#include "reactions/TapWiggle.h"
#include "reactions/ClothesChanging.h"
#include "reactions/CupboardsthingsDrg.h"
#include "reactions/SwitchingGameObjectsHandler.h"
#include "reactions/TriggerItems.h"
#include "shell/AniamtionsHandler.h"
#include "shell/ConcentAndPolicy.h"
#include "shell/GrownUpGate.h"
#include "shell/RatePromptPanel.h"
#include "shell/SceneManagerHandler.h"
#include "shell/SettingController.h"
#include "shell/ShowHide.h"
#include "shell/TweeningAnimations.h"
#include "shell/rateusShow.h"
#include "platform/scene/Registry.h"

namespace pr {

// A new component class needs its header included above and a line here. Each string is spelled
// exactly like its C++ class, but it is the string that scenes use: if a class is renamed in code,
// keep the string or change the scenes along with it.
void registerGameTypes(Registry& registry) {
    registry.add<MobAdsNetwork>("MobAdsNetwork");
    // Has no fields or methods to bind, yet still needs its entry for its name to be known.
    registry.add<AdmobMediation>("AdmobMediation");
    registry.add<AdsCallingScript>("AdsCallingScript");
    registry.add<AudioManager>("AudioManager");
    registry.add<SoundProvider>("SoundProvider");
    registry.add<PlayerDrag>("PlayerDrag");
    registry.add<HorseDrag>("HorseDrag");
    registry.add<HorseSeatDrag>("HorseSeatDrag");
    registry.add<DragImageObjects>("DragImageObjects");
    registry.add<ItemsDrag>("ItemsDrag");
    registry.add<ItemsDragLevel4>("ItemsDragLevel4");
    registry.add<Level1Drag>("Level1Drag");
    registry.add<Level5DragImages>("Level5DragImages");
    registry.add<Instantiateitems>("Instantiateitems");
    registry.add<TriggerItems>("TriggerItems");
    registry.add<CupboardsthingsDrg>("CupboardsthingsDrg");
    registry.add<ButtonHandler>("ButtonHandler");
    registry.add<TapWiggle>("TapWiggle");
    registry.add<ClothesChanging>("ClothesChanging");
    registry.add<SwitchingGameObjectsHandler>("SwitchingGameObjectsHandler");
    registry.add<SceneManagerHandler>("SceneManagerHandler");
    registry.add<SettingController>("SettingController");
    registry.add<ConcentAndPolicy>("ConcentAndPolicy");
    registry.add<GrownUpGate>("GrownUpGate");
    // The unusual spelling is part of the name; correcting it here alone would part it from the
    // scenes that use it.
    registry.add<AniamtionsHandler>("AniamtionsHandler");
    registry.add<TweeningAnimations>("TweeningAnimations");
    registry.add<ShowHide>("ShowHide");
    registry.add<RatePromptPanel>("RatePromptPanel");
    registry.add<rateusShow>("rateusShow");
}

}  // namespace pr
