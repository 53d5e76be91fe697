#pragma once
// Every test fails on an engine fault (an exception other than a missing
// reference escaping a handler): the test main installs a hook that says so.
// A test that provokes faults on purpose holds a FaultWatch, which collects
// their lines instead while it lives.
#include <string>
#include <vector>

#include "platform/scene/Dispatch.h"

namespace pr::test {

/// The hook of the test main: an engine fault fails the running test.
void failTestsOnEngineFaults();

class FaultWatch {
public:
    FaultWatch();
    ~FaultWatch();
    FaultWatch(const FaultWatch&) = delete;
    FaultWatch& operator=(const FaultWatch&) = delete;

    std::vector<std::string> lines;

private:
    EngineFaultHook previous_;
};

}  // namespace pr::test
