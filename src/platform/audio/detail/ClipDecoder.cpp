#include "platform/audio/detail/ClipDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

namespace pr {

std::shared_ptr<ClipDecoder> ClipDecoder::make() { return std::shared_ptr<ClipDecoder>(new ClipDecoder); }

// Leaves a core to the main thread, which draws meanwhile.
int ClipDecoder::maxWorkers() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
}

void ClipDecoder::push(Job job) {
    std::lock_guard hold(lock_);
    jobs_.push_back(std::move(job));
    if (workers_ >= maxWorkers()) return;
    // An SDL thread, not a std::thread: a failed decode sets SDL's error
    // text in the thread's own storage, which only SDL's threads free as
    // they end.
    auto* keep = new std::shared_ptr<ClipDecoder>(shared_from_this());
    SDL_Thread* worker = SDL_CreateThread(&ClipDecoder::run, "clip decoder", keep);
    if (!worker) {
        delete keep;
        return;
    }
    ++workers_;
    SDL_DetachThread(worker);
}

void ClipDecoder::finish() {
    std::unique_lock hold(lock_);
    for (Job& job : jobs_) job.drop();
    jobs_.clear();
    idle_.wait(hold, [this] { return workers_ == 0; });
}

int ClipDecoder::run(void* worker) {
    // The worker's share of the decoder, let go only once it has left the queue.
    using Share = std::shared_ptr<ClipDecoder>;
    const std::unique_ptr<Share> keep(static_cast<Share*>(worker));
    (*keep)->work();
    return 0;
}

void ClipDecoder::work() {
    std::unique_lock hold(lock_);
    while (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        hold.unlock();
        job.run();
        job = {};
        hold.lock();
    }
    --workers_;
    idle_.notify_all();
}

}  // namespace pr
