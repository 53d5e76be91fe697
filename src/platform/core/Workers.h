#pragma once
// Where work beside the frame runs: the one place that decides it.
//
// Where the platform has threads, each posted job gets a worker thread of its
// own and runs there. A build without threads (the browser's) queues the jobs
// instead, and the frame function hands them the main thread's spare time
// after each frame (runFor): the same work, a piece at a time. Either way a
// result nobody has started yet is worked out by whoever asks for it first,
// so a wait never waits on work that nobody does.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace pr {

class Workers {
public:
    /// One piece of a job; true while pieces are left. A worker thread runs
    /// them one after another; without threads each is a turn of its own.
    using Step = std::function<bool()>;
    /// Runs `body` on a new thread, detached; false when none can be made.
    using ThreadStart = std::function<bool(std::function<void()> body)>;

    /// Threads come from `start` (std::thread when empty).
    explicit Workers(ThreadStart start = {});
    /// Drops what is still queued (a build without threads).
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    /// Whether jobs run on threads of their own; false in a build without threads.
    static bool threaded();

    /// Runs `job` beside the frame. Where no thread can be made it is queued
    /// for runFor, as in a build without threads.
    void post(Step job);
    /// The queued steps, in turn, for `seconds` of this thread's time (at
    /// least one step when any is queued); nothing queued, nothing done.
    void runFor(double seconds);
    /// Steps queued now.
    size_t queued() const { return queue_.size(); }

private:
    ThreadStart start_;
    std::deque<Step> queue_;  // main thread only
};

/// A job's result, worked out on a worker or, if no worker has started it
/// when it is asked for, by the one who asks. Copies share one job. When the
/// last copy goes, a job not started is given up and a running one waited
/// for, so a job may use what its owner holds.
template <class T>
class Later {
public:
    Later() = default;
    /// The job, not started: run() on a worker, or get().
    explicit Later(std::function<T()> job) : owner_(std::make_shared<Owner>(std::move(job))) {}

    bool valid() const { return owner_ != nullptr; }
    /// True once the result is in (or the job failed).
    bool ready() const { return owner_ && owner_->state->settled(false); }
    /// The result: worked out here when nobody has started it, waited for
    /// while a worker has it. Rethrows what the job threw.
    const T& get() const { return owner_->state->result(); }
    /// What a worker runs: the job, unless it was started or given up.
    std::function<void()> runner() const {
        return [state = owner_->state] { state->claimAndRun(); };
    }
    /// Gives the job up if nobody has started it and waits for it otherwise;
    /// then the result, if there is one.
    const T* settle() const { return owner_->state->settled(true) ? owner_->state->value() : nullptr; }

private:
    struct State {
        enum class Stage { Queued, Running, Done, GivenUp };
        std::mutex lock;
        std::condition_variable done;
        Stage stage = Stage::Queued;
        std::function<T()> job;
        std::optional<T> result_;
        std::exception_ptr failure;

        /// Runs the job if it is still queued; false when another has it.
        bool claimAndRun() {
            std::function<T()> work;
            {
                std::lock_guard hold(lock);
                if (stage != Stage::Queued) return false;
                stage = Stage::Running;
                work = std::move(job);
            }
            std::optional<T> made;
            std::exception_ptr failed;
            try {
                made.emplace(work());
            } catch (...) {
                failed = std::current_exception();
            }
            std::lock_guard hold(lock);
            result_ = std::move(made);
            failure = failed;
            stage = Stage::Done;
            done.notify_all();
            return true;
        }
        /// With `giveUp`: gives a queued job up and waits for a running one.
        bool settled(bool giveUp) {
            std::unique_lock hold(lock);
            if (giveUp && stage == Stage::Queued) {
                stage = Stage::GivenUp;
                job = nullptr;
            }
            if (giveUp) done.wait(hold, [this] { return stage != Stage::Running; });
            return stage == Stage::Done || stage == Stage::GivenUp;
        }
        const T* value() {
            std::lock_guard hold(lock);
            return result_ ? &*result_ : nullptr;
        }
        const T& result() {
            claimAndRun();
            std::unique_lock hold(lock);
            done.wait(hold, [this] { return stage == Stage::Done; });
            if (failure) std::rethrow_exception(failure);
            return *result_;
        }
    };
    /// Held by the copies alone (workers hold the state): its end is the last copy's.
    struct Owner {
        explicit Owner(std::function<T()> job) : state(std::make_shared<State>()) { state->job = std::move(job); }
        ~Owner() { state->settled(true); }
        std::shared_ptr<State> state;
    };
    std::shared_ptr<Owner> owner_;
};

/// Starts `job` on `workers` and hands back its result to come.
template <class T>
Later<T> startLater(Workers& workers, std::function<T()> job) {
    Later<T> later(std::move(job));
    workers.post([run = later.runner()] {
        run();
        return false;
    });
    return later;
}

}  // namespace pr
