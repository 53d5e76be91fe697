#pragma once
// An engine service that takes part in the frame: physics, input, tweens,
// animators, particles, drawing. The engine calls its systems phase by phase
// in the order they were added.
#include <memory>
#include <vector>

namespace pr {

struct Time;

enum class Phase {
    Input,       // pointer events to the game
    Tweens,      // after the every-frame steps
    Animators,
    Particles,
    EndOfFrame,  // after destruction and scene switch, before drawing
};

class System {
public:
    virtual ~System() = default;
    /// One fixed physics step of `dt` scaled seconds.
    virtual void fixedStep(double dt) {}
    virtual void run(Phase phase, const Time& time) {}
    /// The running scene is about to end (a scene switch).
    virtual void sceneUnloading() {}
};

/// Systems register themselves (PR_SYSTEM in their source file); every Engine
/// makes one of each, in the order of `order` (lower first): input 10,
/// physics 20, tweens 30, animators 40, particles 50, others 100.
struct SystemRegistry {
    struct Entry {
        int order;
        std::unique_ptr<System> (*make)();
    };
    static std::vector<Entry>& entries();
    static bool add(int order, std::unique_ptr<System> (*make)());
};

}  // namespace pr

#define PR_SYSTEM(Class, order)                                                             \
    [[maybe_unused]] static const bool prSystem_##Class = ::pr::SystemRegistry::add(order, [] { \
        return std::unique_ptr<::pr::System>(std::make_unique<Class>());                    \
    })
