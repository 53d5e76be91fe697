// The walk over the scene tree: parents before children, later siblings on
// top, only objects active in the hierarchy and only enabled components.
#include "platform/particles/ParticleSystem.h"
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RectTransform.h"
#include "platform/scene/SceneTree.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pr {
namespace {

// A held button shrinks about its pivot, with everything drawn inside it.
Affine shrinkAbout(Vec2 pivot, float k) {
    Affine toPivot{1, 0, 0, 1, -pivot.x, -pivot.y};
    Affine back{1, 0, 0, 1, pivot.x, pivot.y};
    return back * Affine::trs({}, 0, {k, k}) * toPivot;
}

// One look at each component: what it draws, in component order, and how much
// a held button shrinks the object. Particle systems wait for the end.
float sortComponents(DrawState& s, const GameObject& o) {
    float press = 1.0f;
    s.drawables.clear();
    for (const auto& c : o.components()) {
        if (!c->isEnabled()) continue;
        if (auto* image = componentCast<Image>(c.get())) s.drawables.push_back({image, nullptr});
        else if (auto* text = componentCast<Text>(c.get())) s.drawables.push_back({nullptr, text});
        else if (auto* ps = componentCast<ParticleSystem>(c.get())) s.particles.push_back(ps);
        else if (auto* button = componentCast<Button>(c.get())) press = button->drawScale();
    }
    return press;
}

void drawObject(DrawState& s, const GameObject& o, const Affine& shrink) {
    if (!o.activeSelf()) return;
    Affine world = shrink * o.transform().localToWorld();
    Affine childShrink = shrink;
    if (float k = sortComponents(s, o); k != 1.0f) {
        Affine inner = shrinkAbout(world.apply({0, 0}), k);
        childShrink = inner * shrink;
        world = inner * world;
    }
    for (const DrawState::Drawable& d : s.drawables) {
        if (d.image) drawImage(s, *d.image, world);
        else drawText(s, *d.text, world);
    }
    s.placed.push_back({&o, world});
    for (const auto& child : o.children()) drawObject(s, *child, childShrink);
}

}  // namespace

void drawScene(DrawState& s, const SceneTree& tree, bool overlay, const GameObject* cover) {
    s.particles.clear();
    s.placed.clear();
    if (cover) {
        drawObject(s, *cover, {});
    } else {
        for (const auto& root : tree.roots()) drawObject(s, *root, {});
        for (const auto& root : tree.keptRoots()) drawObject(s, *root, {});
    }
    for (const ParticleSystem* ps : s.particles) drawParticles(s, *ps);
    s.quads.flush(s.target);
    if (!overlay) return;
    for (const auto& p : s.placed) drawOverlay(s, *p.object, p.world);
}

}  // namespace pr
