/*
 * Schedules copies of listed items that are not active and creates them under BG after a delay.
 * spawnObj scans the list and queues a call by name; InstantiateItems later checks the index and
 * makes the copy. The static iteminst refers to a spawner once start() has run.
 */
#include "drag/Instantiateitems.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneTree.h"
#include "platform/scene/Registry.h"

namespace pr {

namespace {
constexpr float kRespawnDelay = 10.0f;
}

Ref<Instantiateitems> Instantiateitems::iteminst("Instantiateitems.iteminst");

void Instantiateitems::bind(ClassBinder<Instantiateitems>& b) {
    b.field("instItems", &Instantiateitems::instItems)
        .field("BG", &Instantiateitems::BG)
        .state("num", &Instantiateitems::num)
        .method("spawnObj", &Instantiateitems::spawnObj)
        .method("InstantiateItems", &Instantiateitems::InstantiateItems);
}

void Instantiateitems::start() { iteminst = refOf(*this); }

void Instantiateitems::spawnObj() {
    for (size_t i = 0; i < instItems.size(); ++i) {
        // An unset entry throws here: calls queued for earlier entries stand, and later entries
        // are not looked at.
        GameObject& item = instItems[i].require("instItems entry " + std::to_string(i) + " is not set");
        if (item.activeInHierarchy()) continue;
        num = static_cast<int>(i);
        invoke("InstantiateItems", kRespawnDelay);
    }
}

void Instantiateitems::InstantiateItems() {
    Log::info("ahdckjasd");
    // With an empty list even the starting index 0 is refused.
    if (num < 0 || num >= static_cast<int>(instItems.size())) throw MissingReference("no instItems entry " + std::to_string(num));
    GameObject& entry = instItems[num].require("instItems entry " + std::to_string(num) + " is not set");
    // The copy goes under BG before its components are created, so a copied
    // draggable takes BG as the parent it returns to.
    if (GameObject* bg = BG.get()) {
        tree().instantiate(entry, bg);
        return;
    }
    tree().instantiate(entry);
    throw MissingReference("field 'BG' is not set");
}

}  // namespace pr
