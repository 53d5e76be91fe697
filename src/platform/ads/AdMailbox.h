#pragma once
// The SDK's outgoing events, held until their time has come and the frame
// that posted them is over: a handler never runs inside the call that caused
// it, and an event posted while the mailbox is emptied waits for the next frame.
#include <cstdint>
#include <functional>
#include <vector>

namespace pr::ads {

class AdMailbox {
public:
    /// `send` runs in the first delivery at or after `due` of a frame after `frame`.
    void post(double due, long frame, std::function<void()> send);
    /// Runs what is due at `now` in frame `frame`, by due time, then in posting order.
    void deliver(double now, long frame);
    size_t pending() const { return letters_.size(); }

private:
    /// deliver() once there are letters.
    void deliverDue(double now, long frame);
    struct Letter {
        double due;
        long frame;
        uint64_t seq;
        std::function<void()> send;
    };
    std::vector<Letter> letters_;
    uint64_t nextSeq_ = 0;
};

}  // namespace pr::ads
