/*
 * Points the engine's one fault hook at the running test or at a watch's list; nested watches must
 * end in reverse order.
 */
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace pr::test {

void failTestsOnEngineFaults() {
    setEngineFaultHook([](const std::string& line) { ADD_FAILURE() << line; });
}

FaultWatch::FaultWatch() {
    previous_ = setEngineFaultHook([this](const std::string& line) { lines.push_back(line); });
}

FaultWatch::~FaultWatch() { setEngineFaultHook(std::move(previous_)); }

}  // namespace pr::test
