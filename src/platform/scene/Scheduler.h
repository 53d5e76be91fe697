#pragma once
// Delayed calls by name: a component's method run after a number of seconds
// of scaled time.
//
// Every scheduled call runs, in the order of its due time and, for equal
// times, in the order it was scheduled. A call scheduled while the due calls
// run waits for the next pass, even with a delay of 0. A call whose component
// has ended is dropped.
#include <cstdint>
#include <memory>
#include <vector>

namespace pr {

class Component;
struct MethodInfo;

class Scheduler {
public:
    void schedule(Component& c, const MethodInfo& m, double delaySeconds);
    /// Runs every call due at or before `now` (scaled seconds since start).
    void runDue(double now);
    /// Drops the calls of a component that ends.
    void cancel(const Component& c);
    void clear() { calls_.clear(); }
    size_t pending() const { return calls_.size(); }

private:
    /// runDue() once there are calls.
    void runCalls(double now);
    struct Call {
        double due;
        uint64_t seq;
        std::weak_ptr<Component> target;
        const MethodInfo* method;
    };
    std::vector<Call> calls_;
    uint64_t nextSeq_ = 0;
    double now_ = 0;
};

}  // namespace pr
