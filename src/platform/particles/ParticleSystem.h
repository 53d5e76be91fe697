#pragma once
// A small emitter of sprites: stars when a diamond is found, sparkles, music
// notes. Particles live in world space: they leave from the object's world
// position and do not follow it afterwards.
//
// Units: speed in world units a second, size in world units (the sprite's
// width and height on screen; 1 world unit = 108 canvas units), gravity in
// world units a second squared, pulling down. Angle and spread in degrees:
// particles leave at angle (0 = right, 90 = up) plus or minus spread / 2.
// Each particle fades its colour's alpha to 0 over its life. An empty sprite
// is drawn as a soft round dot.
//
// Play starts a run: `burst` particles at once, then `rate` a second for
// `duration` seconds; a looping run starts over (burst included) each
// `duration`. Stop ends emission; the live particles play out. Time scale 0
// freezes everything. Switching the object off stops the run and clears its
// particles; switching it on again plays it when `playOnAwake` is set. Play
// on an object that is off starts the run once the object is on.
#include <random>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace pr {

struct Time;

class ParticleSystem : public Component {
public:
    /// Spreads its particles by `random` (the engine's generator, seeded per run).
    explicit ParticleSystem(std::mt19937_64& random) : random_(random) {}
    std::string sprite;
    Color color;
    float rate = 10;       // particles a second while the run lasts
    float lifetime = 1;    // seconds
    float speed = 2;       // world units a second
    float size = 0.3f;     // world units
    int burst = 0;         // particles at the start of each run
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;    // seconds of a run
    float angle = 90;      // degrees, 90 = up
    float spread = 360;    // degrees
    float gravity = 0;     // world units a second squared, down
    int maxParticles = 500;

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age, life, size, rotation;
        Color color;
    };

    static void bind(ClassBinder<ParticleSystem>& b);

    void Play();
    /// Ends emission; live particles play out.
    void Stop();
    /// From Play until Stop, or until a run that does not loop has ended and its last particle has died.
    bool isPlaying() const { return playing_; }
    /// Live particles: world positions and sizes, colour with the faded alpha.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Stops and drops every particle.
    void clear();

    /// The Particles service's step each frame.
    void tick(const Time& time);

    void awake() override;

private:
    std::mt19937_64& random_;
    void advance(float dt);
    void emitFor(float dt);
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool wasActive_ = false;
    bool wentOff_ = false;
    float runTime_ = 0;
    float owed_ = 0;  // fractions of a particle carried to the next frame
};

}  // namespace pr
