// The drop targets of the shipped scenes as a child meets them: each is at
// least a finger's size on the screen where the scene puts it.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/PlayerDrag.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/RectTransform.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

constexpr float kFinger = 145;  // canvas units

class SceneTargets : public RealSceneTest, public ::testing::WithParamInterface<const char*> {};

/// The figure `o` belongs to, if it is one of a figure's holders.
const GameObject* figureOf(const GameObject& o) {
    const GameObject* p = o.parent();
    return p && p->getComponent<PlayerDrag>() ? p : nullptr;
}

// Every trigger that takes a thing let go on it (a slot, a box, a cupboard, a
// hand or a face, a seat, a bed, an instrument, a horse's back, the hut),
// measured in canvas units as the scene opens. Left out: the background,
// which every released figure leaves, and the panels a figure goes home to
// (the music room's bench is a thin strip below the knees of the figures
// standing on it, so that they stay at home). A figure waiting smaller in its
// panel counts at the size it has in the room.
TEST_P(SceneTargets, EveryDropTargetIsAtLeastAFingersSize) {
    open(GetParam());
    float unit = engine->tree().find("Canvas")->transform().lossyScale().x;
    int targets = 0;
    for (const auto& o : engine->tree().allObjects()) {
        auto* box = o->getComponent<BoxCollider2D>();
        if (!box || !box->isTrigger() || o->name() == "BG" || o->tag() == "panel") continue;
        ++targets;
        Vec3 s = o->transform().lossyScale();
        const GameObject* figure = figureOf(*o);
        if (figure && figure->parent() && figure->parent()->tag() == "panel") {
            float waiting = figure->transform().localScale().x;
            s = {s.x / waiting, s.y / waiting, s.z};
        }
        EXPECT_GE(std::min(box->size().x * s.x, box->size().y * s.y) / unit, kFinger) << o->path();
    }
    EXPECT_GE(targets, 3);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTargets,
                         ::testing::Values("Level_1", "Level_2", "Level_3", "Level_4", "Level_5"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace pr::test
