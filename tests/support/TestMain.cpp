// Test main: every test runs headless, with SDL's dummy video and audio
// drivers, and with both logs captured instead of printed.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pr::Log::setConsole(std::getenv("PLAYROOM_TEST_LOG") != nullptr);
    pr::Log::startCapture();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
