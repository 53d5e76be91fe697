// Particle effects: bursts and steady emission, lifetimes, Stop, frozen time,
// switching the object off, and the same particles for the same seed.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/RectTransform.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Runs one particle emitter through short stretches of engine time and compares its live particles
// with counts and values worked out from its settings. Each test passes its fields to startWith,
// which builds a scene with the emitter on a child object, then advances frames or seconds and
// reads the particles through fx. Lifetimes are chosen so that particles either outlast the checks
// or expire within them.
json emitter(json fields) {
    fields["type"] = "ParticleSystem";
    return fields;
}

class ParticlesTest : public EngineTest {
protected:
    void startWith(json fields, bool active = true) {
        // Parent and child both have an offset, so a particle placed by the child's local position
        // alone would miss the world origin that the burst test compares with.
        json fx = obj("Fx", {{"active", active}, {"rect", {{"anchoredPosition", {20, -10}}}},
                             {"components", {emitter(std::move(fields))}}});
        start({scene("s", json::array({obj("Root", {{"rect", {{"anchoredPosition", {1, 2}}}}, {"children", {fx}}})}))});
    }
    ParticleSystem& fx() { return *find("Root/Fx").getComponent<ParticleSystem>(); }
    float speedOf(const ParticleSystem::Particle& p) { return std::hypot(p.velocity.x, p.velocity.y); }
};

TEST_F(ParticlesTest, ABurstLeavesFromTheObjectFallsAndDiesAfterItsLifetime) {
    startWith({{"burst", 12}, {"rate", 0}, {"loop", false}, {"duration", 0.1}, {"lifetime", 0.5}, {"speed", 3},
               {"gravity", 2}, {"color", {1, 0.5, 0, 0.8}}});
    Vec2 origin = find("Root/Fx").transform().worldPosition().xy();
    frames(1);
    ASSERT_EQ(fx().particles().size(), 12u);
    for (const auto& p : fx().particles()) {
        EXPECT_EQ(p.position, origin);
        EXPECT_NEAR(speedOf(p), 3, 1e-4);
        EXPECT_FLOAT_EQ(p.color.a, 0.8f);
    }
    // Copied by value, because the particle's own velocity changes as the frames run.
    Vec2 v0 = fx().particles()[0].velocity;
    frames(15);  // a quarter of a second on
    const auto& p = fx().particles()[0];
    EXPECT_NEAR(p.velocity.y, v0.y - 2 * 0.25f, 1e-4);  // gravity pulls down
    EXPECT_NEAR(p.color.a, 0.8f * 0.5f, 1e-4);          // halfway through its life, half faded
    EXPECT_TRUE(fx().isPlaying());
    // With the earlier 1 and 15 this makes 32 frames, about 0.53 seconds at 60 a second, just past
    // the 0.5 lifetime.
    frames(16);
    EXPECT_TRUE(fx().particles().empty());
    EXPECT_FALSE(fx().isPlaying());  // the run is over and its last particle gone
}

TEST_F(ParticlesTest, RateEmitsForTheDurationThenStops) {
    startWith({{"rate", 40}, {"loop", false}, {"duration", 0.5}, {"lifetime", 5}});
    engine->runSeconds(1);
    EXPECT_EQ(fx().particles().size(), 20u);  // 40 a second for half a second
    fx().Stop();
    // A new run adds 40 * 0.25 = 10 particles to the 20 still alive, whose 5 second lifetime has
    // not run out.
    fx().Play();
    engine->runSeconds(0.25);
    EXPECT_EQ(fx().particles().size(), 30u);
}

TEST_F(ParticlesTest, StopEndsEmissionAndTheLiveParticlesPlayOut) {
    startWith({{"rate", 60}, {"lifetime", 0.5}});
    engine->runSeconds(0.25);
    size_t live = fx().particles().size();
    ASSERT_GT(live, 0u);
    fx().Stop();
    EXPECT_FALSE(fx().isPlaying());
    frames(1);
    // Less than live + 1 means no new particle came, while one or more may have expired.
    EXPECT_LT(fx().particles().size(), live + 1);
    EXPECT_GT(fx().particles().size(), 0u);
    engine->runSeconds(0.5);
    EXPECT_TRUE(fx().particles().empty());
}

TEST_F(ParticlesTest, TimeScaleZeroFreezesEveryParticle) {
    startWith({{"burst", 5}, {"rate", 10}, {"lifetime", 2}});
    engine->runSeconds(0.5);
    // A copy, so that later changes to the live particles would show up in the comparison.
    auto before = fx().particles();
    engine->time().timeScale = 0;
    engine->runSeconds(1);
    ASSERT_EQ(fx().particles().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(fx().particles()[i].position, before[i].position);
        EXPECT_EQ(fx().particles()[i].age, before[i].age);
    }
}

TEST_F(ParticlesTest, SwitchingTheObjectOffClearsItAndOnAgainReplays) {
    startWith({{"burst", 4}, {"rate", 0}, {"lifetime", 3}});
    frames(1);
    find("Root/Fx").setActive(false);
    frames(1);
    EXPECT_TRUE(fx().particles().empty());
    EXPECT_FALSE(fx().isPlaying());
    find("Root/Fx").setActive(true);
    frames(1);
    // The lifetime of 3 seconds is far from over, so the empty list above comes from switching
    // off, not from expiry.
    EXPECT_EQ(fx().particles().size(), 4u);  // it plays on awake each time it is shown
}

TEST_F(ParticlesTest, PlayOnAnObjectThatIsOffStartsOnceItIsOn) {
    // With playOnAwake off, the particles can only come from the Play call made while the object
    // was inactive.
    startWith({{"burst", 3}, {"rate", 0}, {"playOnAwake", false}, {"lifetime", 3}}, false);
    fx().Play();
    frames(2);
    EXPECT_TRUE(fx().particles().empty());
    find("Root/Fx").setActive(true);
    frames(1);
    EXPECT_EQ(fx().particles().size(), 3u);
}

TEST_F(ParticlesTest, TheSameSeedGivesTheSameParticles) {
    json fields = {{"burst", 8}, {"rate", 30}, {"spread", 120}, {"lifetime", 2}};
    std::vector<std::vector<ParticleSystem::Particle>> runs;
    for (int run = 0; run < 2; ++run) {
        // The previous engine goes first, so the second run starts from a new one and carries
        // nothing over.
        engine.reset();
        startWith(fields);
        engine->runSeconds(0.5);
        // Keeps a copy of the particles, since their engine is destroyed before the next run.
        runs.push_back(fx().particles());
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].velocity, runs[1][i].velocity);
        EXPECT_EQ(runs[0][i].rotation, runs[1][i].rotation);
    }
    float turn = std::atan2(runs[0][0].velocity.y, runs[0][0].velocity.x) / kDegToRad;
    // A spread of 120 allows 60 degrees to either side of 90, so from 30 to 150, plus a little for
    // rounding.
    EXPECT_NEAR(turn, 90, 60 + 1e-3);  // within the spread about straight up
}

}  // namespace
}  // namespace pr::test
