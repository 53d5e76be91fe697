#pragma once
// A drop target: a gem slot, a toy box, a cupboard, a fridge, a cabin, an oven,
// a hand or a face. Its tag says what it is; when a released item's collider
// begins touching it, the scene's name, the target's tag and the item's tag or
// name pick the one reaction that applies: the item is taken in, eaten, worn
// or held, and sounds, sparkles and music follow.
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Component.h"

namespace pr {

class TriggerItems : public Component {
public:
    Ref<GameObject> popMassage;    ///< the message popup; plays "massage3" when the gems are complete
    Ref<ParticleSystem> doorStar;  ///< the door's star effect, lit when the gems are complete
    /// Gems placed since the last completion, counted over every slot; not reset by loading a scene.
    static int diamondCount;
    Ref<GameObject> front;         ///< the top drawing layer; clothes and food leaving a container go back here
    Ref<GameObject> cupBoard;      ///< where clothes dropped on a cupboard are put

    static void bind(ClassBinder<TriggerItems>& b);

    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;
    void Parti_Off();

private:
    Ref<ParticleSystem> musicParticle;  ///< the effect of the last instrument put into this hand
    Ref<GameObject> scroll;             ///< the scroll list, switched off while a face eats

    bool placeGem(GameObject& item, const std::string& scene);
    bool takeIntoContainer(GameObject& item, const std::string& scene);
    bool holdOrWear(GameObject& item);
    void completeGems();
    void eat(GameObject& item);
    void holdInstrument(GameObject& item);
};

}  // namespace pr
