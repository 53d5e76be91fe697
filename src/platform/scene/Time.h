#pragma once
// Game time. Scaled time drives physics, delayed calls, tweens, animators and
// particles; time scale 0 freezes them while input, audio and drawing go on.
namespace pr {

struct Time {
    static constexpr double fixedDeltaTime = 0.02;  // physics at 50 Hz of scaled time

    double timeScale = 1.0;
    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;   // real seconds since start
    double deltaTime = 0;      // scaled seconds of this frame
    double unscaledDeltaTime = 0;
    double fixedAccumulator = 0;
    long frameCount = 0;
};

}  // namespace pr
