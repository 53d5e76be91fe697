// The figures of the play scenes as they ship: each one a full-body picture of
// its own, whose item holders sit on the drawn hands and face, are as big as a
// finger needs at the figure's size in the room, and do not overlap one
// another; a figure waiting smaller in its panel is still big enough to pick up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/PlayerDrag.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/RectTransform.h"
#include "platform/ui/Image.h"
#include "support/scene/RealScene.h"

namespace pr::test {
namespace {

struct SceneCase {
    const char* name;
    const char* opens;  // a button that shows the figures first, or ""
    int figures;
};
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

/// A holder's trigger in its figure's own units, about the figure's pivot.
Rect localBox(const GameObject& holder) {
    const RectTransform& r = holder.transform();
    Vec2 p = r.localPosition();
    Vec2 size = r.sizeDelta(), offset{};
    if (auto* c = holder.getComponent<BoxCollider2D>()) size = c->size(), offset = c->offset();
    return {p.x + offset.x - size.x / 2, p.y + offset.y - size.y / 2, size.x, size.y};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class Figures : public RealSceneTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(Figures, HaveTheirOwnPictureAndHoldersOnTheirHandsAndFaceBigEnoughForAFinger) {
    const SceneCase& c = GetParam();
    open(c.name);
    if (c.opens[0]) run(std::string("tap ") + c.opens + "\nwait 0.5\n");
    int figures = 0;
    for (const auto& o : engine->tree().allObjects()) {
        auto* figure = o->getComponent<PlayerDrag>();
        if (!figure) continue;
        ++figures;
        SCOPED_TRACE(o->path());
        auto* picture = o->getComponent<Image>();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->sprite, "pictures/figure_" + o->name() + ".svg");
        // Waiting in its panel, perhaps smaller than in the room: still a finger's size.
        const RectTransform& r = o->transform();
        EXPECT_GE(std::min(r.sizeDelta().x * r.localScale().x, r.sizeDelta().y * r.localScale().y), 145.0f);

        GameObject *face = nullptr, *handL = nullptr, *handR = nullptr;
        for (const auto& child : o->children()) {
            if (child->tag() == "hand") (child->name() == "HandL" ? handL : handR) = child.get();
            if (child->tag() == "face") face = child.get();
        }
        ASSERT_TRUE(face && handL && handR);
        std::vector<GameObject*> holders{face, handL, handR};
        ASSERT_GE(figure->grabChilds.size(), 4u);
        for (const auto& h : figure->grabChilds) holders.push_back(&*h);
        // At the figure's own size, the one it has in the room.
        for (GameObject* h : holders) {
            Rect b = localBox(*h);
            EXPECT_GE(std::min(b.width, b.height), 145.0f) << h->name();
            Vec2 s = h->transform().sizeDelta();
            EXPECT_GE(std::min(s.x, s.y), 145.0f) << h->name();
        }
        // The hands either side of the picture and below the face, on the picture; no
        // two of the three overlap, so a thing put on one goes to that one.
        Rect left = localBox(*handL), right = localBox(*handR), head = localBox(*face);
        Vec2 half = r.sizeDelta() * 0.5f;
        EXPECT_LT(left.x + left.width / 2, 0);
        EXPECT_GT(right.x + right.width / 2, 0);
        for (const Rect& hand : {left, right}) {
            EXPECT_LT(hand.y + hand.height / 2, head.y + head.height / 2);
            EXPECT_LE(std::fabs(hand.x + hand.width / 2), half.x);
            EXPECT_FALSE(overlaps(hand, head));
        }
        EXPECT_FALSE(overlaps(left, right));
        EXPECT_LE(head.y + head.height / 2, half.y);
        // The crown slot comes right after the face, above it.
        GameObject& slot = *face->parent()->children().at(face->siblingIndex() + 1);
        EXPECT_EQ(slot.name(), "CrownSlot");
        EXPECT_GT(slot.transform().localPosition().y, face->transform().localPosition().y);
    }
    EXPECT_EQ(figures, c.figures);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Figures,
                         ::testing::Values(SceneCase{"Level_2", "ChracterBtn", 4}, SceneCase{"Level_5", "", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pr::test
