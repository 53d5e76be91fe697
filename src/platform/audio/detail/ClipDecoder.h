#pragma once
// A few workers decoding clips ahead of their first use, oldest first. The
// workers (Workers.h) end when the queue is empty; a new clip starts them
// again.
//
// A worker may still be leaving the queue (releasing its lock) after
// finish() has returned. So each worker holds the decoder alive while it
// runs: whoever owns the decoder may drop it right after finish() without a
// worker ever touching a freed queue. Clips reach it through a weak pointer,
// so a clip that outlives the decoder is decoded on first use instead.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace pr {

class Workers;

class ClipDecoder : public std::enable_shared_from_this<ClipDecoder> {
public:
    /// One clip's decoding: `run` decodes it on a worker; `drop` is called
    /// instead when finish() takes it off the queue.
    struct Job {
        std::function<void()> run;
        std::function<void()> drop;
    };

    /// Shared, as its workers share it; they run on `workers`, which must
    /// outlive the decoder's last job.
    static std::shared_ptr<ClipDecoder> make(Workers& workers);
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    /// Queues the job and starts a worker if fewer than the most are running.
    void push(Job job);
    /// Drops the queued jobs and waits for those being decoded: no worker
    /// decodes once it returns (so the mixer can close).
    void finish();

private:
    explicit ClipDecoder(Workers& workers) : workers_(workers) {}
    static int maxWorkers();
    /// Decodes the clip first in the queue; false (the worker ends) when none is left.
    bool decodeOne();

    Workers& workers_;
    std::mutex lock_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    int running_ = 0;  // workers started and not yet ended
    int decoding_ = 0;
};

}  // namespace pr
