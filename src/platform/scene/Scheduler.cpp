/*
 * Keeps delayed method calls in an unsorted list and, on each pass, cuts out the due ones, sorts
 * them and runs them. Targets are held weakly, so a pending call does not keep its component
 * alive.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/scene/Dispatch.h"
#include "platform/scene/Registry.h"

namespace pr {

void Scheduler::schedule(Component& c, const MethodInfo& m, double delaySeconds) {
    // A negative delay counts as 0. Time counts from the last runDue, and `m` is kept by address,
    // so it must outlive the call.
    calls_.push_back({now_ + std::max(0.0, delaySeconds), nextSeq_++, c.shared_from_this(), &m});
}

void Scheduler::runDue(double now) {
    // Set even when nothing is pending, as schedule() measures from it.
    now_ = now;
    if (!calls_.empty()) runCalls(now);  // most frames: none
}

void Scheduler::runCalls(double now) {
    // Calls that the due ones schedule join calls_ after this cut: they wait for the next pass.
    std::vector<Call> due;
    // At now = 2.0 a call due at 2.0 runs and one due at 2.5 stays.
    auto keep =
        std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) { return c.due > now; });
    due.assign(std::make_move_iterator(keep), std::make_move_iterator(calls_.end()));
    calls_.erase(keep, calls_.end());
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (const Call& call : due) {
        // An earlier call in this batch may have released the target.
        auto c = call.target.lock();
        if (!c) continue;
        guarded(*c, call.method->name.c_str(), [&] { call.method->call(*c, 0); });
    }
}

void Scheduler::cancel(const Component& c) {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [&](const Call& call) {
                                    auto t = call.target.lock();
                                    return !t || t.get() == &c;
                                }),
                 calls_.end());
}

}  // namespace pr
