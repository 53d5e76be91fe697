#pragma once
// Brings back items that went out of play: 10 s after the scene asks, a copy
// of an item that is no longer active is placed under BG.
#include <vector>

#include "platform/scene/Component.h"

namespace pr {

class Instantiateitems : public Component {
public:
    static Ref<Instantiateitems> iteminst;  ///< the spawner whose scene-start step ran last
    std::vector<Ref<GameObject>> instItems; ///< the items watched and copied, in index order
    Ref<GameObject> BG;                     ///< where re-created items are placed

    static void bind(ClassBinder<Instantiateitems>& b);

    void start() override;
    void spawnObj();

private:
    /// The entry the next copy takes. A delayed call carries no argument, so
    /// every pending copy reads this one field when it runs.
    int num = 0;

    void InstantiateItems();
};

}  // namespace pr
