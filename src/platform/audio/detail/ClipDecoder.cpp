#include "platform/audio/detail/ClipDecoder.h"

#include <algorithm>
#include <thread>

#include "platform/core/Workers.h"

namespace pr {

std::shared_ptr<ClipDecoder> ClipDecoder::make(Workers& workers) {
    return std::shared_ptr<ClipDecoder>(new ClipDecoder(workers));
}

// Leaves a core to the main thread, which draws meanwhile.
int ClipDecoder::maxWorkers() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
}

void ClipDecoder::push(Job job) {
    std::lock_guard hold(lock_);
    jobs_.push_back(std::move(job));
    if (running_ >= maxWorkers()) return;
    ++running_;
    workers_.post([self = shared_from_this()] { return self->decodeOne(); });
}

void ClipDecoder::finish() {
    std::unique_lock hold(lock_);
    for (Job& job : jobs_) job.drop();
    jobs_.clear();
    // A worker still queued (a build without threads) finds the queue empty.
    idle_.wait(hold, [this] { return decoding_ == 0; });
}

bool ClipDecoder::decodeOne() {
    std::unique_lock hold(lock_);
    if (jobs_.empty()) {
        --running_;
        return false;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++decoding_;
    hold.unlock();
    job.run();
    job = {};
    hold.lock();
    --decoding_;
    idle_.notify_all();
    return true;
}

}  // namespace pr
