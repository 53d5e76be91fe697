// Particles: a small square of the system's sprite (or a soft dot) per live
// particle, at its world position and size, turned and tinted as it is.
#include "platform/particles/ParticleSystem.h"
#include "platform/render/detail/DrawParts.h"
#include "platform/render/detail/DrawState.h"

namespace pr {

void drawParticles(DrawState& s, const ParticleSystem& system) {
    static constexpr Rect kUnit{-0.5f, -0.5f, 1, 1};
    if (!s.arriving.empty() && s.arriving.contains(system.sprite)) return;  // drawn once it is in
    SDL_Texture* texture = system.sprite.empty() ? s.sprites.dot() : s.sprites.get(system.sprite).texture;
    for (const ParticleSystem::Particle& p : system.particles()) {
        Affine m = Affine::trs(p.position, p.rotation, {p.size, p.size});
        s.quads.add(s.target, texture, s.camera, rectCorners(m, kUnit), p.color);
    }
}

}  // namespace pr
