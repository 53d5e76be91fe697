#pragma once
// SDL for the life of the program: started before the engine and its window,
// ended after them. A headless run uses SDL's dummy video and audio drivers,
// so it needs no display and makes no sound.
namespace pr {

class PlatformSession {
public:
    explicit PlatformSession(bool headless);
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;
};

}  // namespace pr
