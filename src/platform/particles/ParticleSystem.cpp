/*
 * Simulates one emitter's particles frame by frame. tick follows the object going on and off, then
 * calls advance, which ages and moves the live particles, removes the dead and lets emitFor add
 * new ones through emit. Play and Stop only set state, so a burst waits for the next tick that
 * advances. playing_ spans the whole run and emitting_ just the part that creates particles, which
 * is why a run without loop still counts as playing while its last particles fade.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/RectTransform.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Time.h"

namespace pr {

namespace {

/// Uniform in [0, 1) from `random`, the same on every platform for a seed.
float unitRandom(std::mt19937_64& random) { return static_cast<float>((random() >> 11) * 0x1.0p-53); }

}  // namespace

void ParticleSystem::bind(ClassBinder<ParticleSystem>& b) {
    b.field("sprite", &ParticleSystem::sprite)
        .field("color", &ParticleSystem::color)
        .field("rate", &ParticleSystem::rate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("size", &ParticleSystem::size)
        .field("burst", &ParticleSystem::burst)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("loop", &ParticleSystem::loop)
        .field("duration", &ParticleSystem::duration)
        .field("angle", &ParticleSystem::angle)
        .field("spread", &ParticleSystem::spread)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .inspect("playing", [](const ParticleSystem& p) { return p.isPlaying(); })
        .inspect("particleCount", [](const ParticleSystem& p) { return p.particles().size(); })
        .method("Play", &ParticleSystem::Play)
        .method("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;  // a running run goes on
    playing_ = emitting_ = burstDue_ = true;
    runTime_ = owed_ = 0;
}

// Dropping burstDue_ too means a Play followed by Stop before the next tick emits nothing.
void ParticleSystem::Stop() { playing_ = emitting_ = burstDue_ = false; }

void ParticleSystem::clear() {
    Stop();
    particles_.clear();
}

void ParticleSystem::tick(const Time& time) {
    if (!gameObject().activeInHierarchy()) {
        // Clears once, on the first tick that finds the object off, so a Play called after that is
        // kept until the object is on.
        if (wasActive_) {
            clear();
            wentOff_ = true;
        }
        wasActive_ = false;
        return;
    }
    wasActive_ = true;
    if (wentOff_ && playOnAwake) Play();
    wentOff_ = false;
    if (!isEnabled() || isMarkedForDestroy() || time.deltaTime <= 0) return;
    advance(static_cast<float>(time.deltaTime));
}

void ParticleSystem::advance(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.color.a = color.a * std::max(0.0f, 1 - p.age / p.life);
    }
    // The dead go before emission, so their places are free again under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (emitting_) emitFor(dt);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;  // a finished run
}

void ParticleSystem::emitFor(float dt) {
    if (burstDue_) emit(burst);
    burstDue_ = false;
    float start = runTime_;
    runTime_ += dt;
    // Without loop, a frame that crosses the end counts just its part inside the run: start 4.75,
    // dt 0.5 and duration 5 give 0.25 s.
    float emittingFor = loop ? dt : std::max(0.0f, std::min(runTime_, duration) - start);
    owed_ += rate * emittingFor;
    // Frame times add up a hair short; without the slack 40 a second for 0.25 s gives 9.
    int due = static_cast<int>(owed_ + 1e-3f);
    // The remainder carries over: 2.5 owed emits 2 and keeps 0.5.
    owed_ -= static_cast<float>(due);
    emit(due);
    if (!loop && runTime_ >= duration) emitting_ = false;
    // Subtracting keeps the overshoot: a runTime_ of 2.5 with duration 1 gives two bursts and
    // leaves 0.5. A duration of 0 would never end this loop, hence the check.
    while (loop && duration > 0 && runTime_ >= duration) {
        runTime_ -= duration;
        emit(burst);  // each new loop of the run starts with its burst
    }
}

void ParticleSystem::emit(int count) {
    Vec2 from = transform().worldPosition().xy();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Angle 90 with spread 60 gives directions from 60 to 120 degrees.
        float a = (angle + (unitRandom(random_) - 0.5f) * spread) * kDegToRad;
        Particle p;
        p.position = from;
        p.velocity = Vec2{std::cos(a), std::sin(a)} * speed;
        p.age = 0;
        p.life = lifetime;
        p.size = size;
        p.rotation = unitRandom(random_) * 360;
        p.color = color;
        particles_.push_back(p);
    }
}

}  // namespace pr
