// Test main: every test runs headless, with SDL's dummy video and audio
// drivers, with both logs captured instead of printed, and fails on an
// engine fault that it did not ask for (support/FaultWatch.h).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "support/FaultWatch.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pr::Log::setConsole(std::getenv("PLAYROOM_TEST_LOG") != nullptr);
    pr::Log::startCapture();
    pr::test::failTestsOnEngineFaults();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
