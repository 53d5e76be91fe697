/*
 * Gives each posted job a detached thread that repeats it until it returns false, or queues it for
 * runFor to work through in turns.
 */
#include "platform/core/Workers.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace pr {

namespace {

bool startStdThread(std::function<void()> body) {
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        // No thread could be made; post() then queues the job instead.
        return false;
    }
}

}  // namespace

Workers::Workers(ThreadStart start) : start_(start ? std::move(start) : ThreadStart(startStdThread)) {}

Workers::~Workers() = default;

bool Workers::threaded() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

void Workers::post(Step job) {
    if (threaded()) {
        // Copies the job rather than moving it, since the queue below still needs it if the start
        // fails.
        auto body = [job] {
            while (job()) {
            }
        };
        if (start_(std::move(body))) return;
    }
    queue_.push_back(std::move(job));
}

void Workers::runFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // The clock is read after a step, so even zero seconds runs one.
    do {
        if (queue_.empty()) return;
        Step step = std::move(queue_.front());
        queue_.pop_front();
        // A job with pieces left goes to the back: jobs take turns.
        if (step()) queue_.push_back(std::move(step));
    } while (Clock::now() < end);
}

}  // namespace pr
